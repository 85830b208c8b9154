#pragma once
// Signed distances to the shapes the sprite art is built from, in texture pixels: negative inside,
// zero on the edge. Texture coordinates have the origin at the top left and y down, so "up" in a
// sprite is towards smaller y. Shapes combine with unite; a shape grows or shrinks by adding to or
// subtracting from its distance.
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace eng::art {

inline float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}
inline float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float smoothstep(float e0, float e1, float v) {
    const float t = clamp01((v - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
// The point on a circle at an angle in degrees, 0 to the right, 90 straight up on screen.
inline Vec2 onCircle(Vec2 centre, float radius, float degrees) {
    const float a = degrees * kDegToRad;
    return centre + Vec2{std::cos(a), -std::sin(a)} * radius;
}

inline float unite(float a, float b) {
    return std::min(a, b);
}
// A band of the given thickness centred on a shape's outline.
inline float outline(float d, float thickness) {
    return std::abs(d) - thickness * 0.5f;
}

inline float circle(Vec2 p, Vec2 centre, float radius) {
    return (p - centre).length() - radius;
}

inline float roundRect(Vec2 p, Vec2 centre, Vec2 half, float radius) {
    const float qx = std::abs(p.x - centre.x) - half.x + radius;
    const float qy = std::abs(p.y - centre.y) - half.y + radius;
    const float outside = Vec2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.length();
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}
inline float rect(Vec2 p, Vec2 centre, Vec2 half) {
    return roundRect(p, centre, half, 0);
}

inline float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a, ba = b - a;
    const float h = clamp01(dot(pa, ba) / std::max(dot(ba, ba), 1e-12f));
    return (pa - ba * h).length();
}
inline float capsule(Vec2 p, Vec2 a, Vec2 b, float radius) {
    return segmentDistance(p, a, b) - radius;
}

// Any simple polygon, either winding.
inline float polygon(Vec2 p, std::span<const Vec2> v) {
    float d = dot(p - v[0], p - v[0]);
    float sign = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vec2 e = v[j] - v[i], w = p - v[i];
        const Vec2 b = w - e * clamp01(dot(w, e) / std::max(dot(e, e), 1e-12f));
        d = std::min(d, dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

// A star with n points; the first points at the given angle (degrees, 90 = up).
inline std::vector<Vec2> starPoints(Vec2 centre, float outer, float inner, int points, float degrees = 90) {
    std::vector<Vec2> v;
    for (int i = 0; i < points * 2; ++i)
        v.push_back(
            onCircle(centre, i % 2 ? inner : outer, degrees + 180.0f * static_cast<float>(i) / points));
    return v;
}

// A stroke along a circle from angle a0 to a1 (degrees, counter-clockwise on screen), round ends.
inline float arc(Vec2 p, Vec2 centre, float radius, float a0, float a1, float thickness) {
    const Vec2 d = p - centre;
    float a = std::atan2(-d.y, d.x) * kRadToDeg;
    while (a < a0)
        a += 360;
    while (a >= a0 + 360)
        a -= 360;
    if (a <= a1) return std::abs(d.length() - radius) - thickness * 0.5f;
    const float toStart = (p - onCircle(centre, radius, a0)).length();
    const float toEnd = (p - onCircle(centre, radius, a1)).length();
    return std::min(toStart, toEnd) - thickness * 0.5f;
}

// Points along a quadratic curve, for blades and tapered strokes.
inline Vec2 quadratic(Vec2 a, Vec2 control, Vec2 b, float t) {
    return lerp(lerp(a, control, t), lerp(control, b, t), t);
}

// The outline of a stroke along a quadratic curve whose width narrows from baseWidth to tipWidth.
inline std::vector<Vec2> taperedCurve(Vec2 base, Vec2 control, Vec2 tip, float baseWidth, float tipWidth,
                                      int steps = 16) {
    std::vector<Vec2> left, right;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        const Vec2 p = quadratic(base, control, tip, t);
        const Vec2 ahead = quadratic(base, control, tip, std::min(1.0f, t + 0.01f));
        const Vec2 behind = quadratic(base, control, tip, std::max(0.0f, t - 0.01f));
        Vec2 dir = ahead - behind;
        dir = dir * (1.0f / std::max(dir.length(), 1e-6f));
        const Vec2 normal{-dir.y, dir.x};
        const float half = lerp(baseWidth, tipWidth, t) * 0.5f;
        left.push_back(p + normal * half);
        right.push_back(p - normal * half);
    }
    left.insert(left.end(), right.rbegin(), right.rend());
    return left;
}

} // namespace eng::art
