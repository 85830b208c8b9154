#pragma once
// Shading shared by the solid sprites: a raised face with a darker lower rim and a lit top edge,
// painted in greys so a tint colours the whole of it.
#include "engine/render/art/Canvas.h"

namespace eng::art {

constexpr Rgba kRim = grey(0.70f);
constexpr Rgba kFaceTop = grey(0.98f);
constexpr Rgba kFaceBottom = grey(0.89f);

// outer is the silhouette; depth the rim's thickness at the bottom in pixels (the top gets a
// quarter of it, the sides about half, as if lit from above).
template <class Shape> void raisedFace(Canvas& c, Shape&& outer, float depth, float top, float bottom) {
    auto face = [&](Vec2 p) { return outer(p + Vec2{0, depth * 0.35f}) + depth * 0.6f; };
    c.fill(outer, kRim);
    c.fill(face, [&](Vec2 p) {
        const float t = (p.y - top) / (bottom - top);
        return mix(kFaceTop, kFaceBottom, t < 0 ? 0 : (t > 1 ? 1 : t));
    });
    const float lit = depth * 0.3f;
    c.fill([&](Vec2 p) { return std::max(face(p), -face(p - Vec2{0, lit})); }, grey(1));
}

} // namespace eng::art
