/*
 * Computes a graphic's rectangle afresh from its transform, and converts between screen points and
 * the rectangle's unturned axes: contains rotates backwards, point forwards.
 */
#include "engine/ui/UiRect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

#include <cmath>

namespace eng {

UiRect UiRect::of(const Graphic& graphic) {
    const Transform& t = graphic.transform();
    const Vec3 s = t.lossyScale();
    // A mirrored object has a negative scale; without fabs the half-size tests in contains would
    // reject every point.
    return {
        t.position().xy(), {std::fabs(graphic.size.x * s.x), std::fabs(graphic.size.y * s.y)}, t.rotation()};
}

bool UiRect::contains(Vec2 screen) const {
    const float rad = -rotation * kDegToRad;
    const float c = std::cos(rad), s = std::sin(rad);
    const Vec2 d = screen - center;
    const float lx = c * d.x - s * d.y, ly = s * d.x + c * d.y;
    // Points exactly on an edge count as inside.
    return std::fabs(lx) <= size.x * 0.5f && std::fabs(ly) <= size.y * 0.5f;
}

Vec2 UiRect::point(float fx, float fy) const {
    const float lx = (fx - 0.5f) * size.x, ly = (fy - 0.5f) * size.y;
    const float rad = rotation * kDegToRad;
    const float c = std::cos(rad), s = std::sin(rad);
    return {center.x + c * lx - s * ly, center.y + s * lx + c * ly};
}

} // namespace eng
