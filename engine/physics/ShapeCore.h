#pragma once
// The few numbers that decide the commonest pairs of shapes without Box2D's GJK: a disc (centre,
// radius in hx), a box (centre, its x axis, half extents) or a capsule (centre, the axis of its
// core segment, half the core's length in hx, the rounded skin's radius in hy; a bare segment has
// radius 0). Small enough to sit in the physics system's hot table.
//
// Discs against discs and boxes were decided in closed form from the start, and count touching
// (a gap of exactly 0) as overlapping. The pairs with a capsule, and boxes against boxes, were
// decided by b2TestOverlap, and keep its verdict exactly: the cores' distance d, less the sum of
// the skins' radii R, overlaps when it is under 10 * FLT_EPSILON, and any d no greater than R (or
// no greater than FLT_EPSILON) is an overlap outright. Only the arithmetic that finds d differs.
#include <box2d/b2_collision.h>
#include <cmath>
#include <cstdint>
#include <optional>

namespace eng {

struct ShapeCore {
    enum class Form : uint8_t { Disc, Box, Capsule, Other };
    Form form = Form::Other;
    b2Vec2 centre{0, 0}, axis{1, 0};
    float hx = 0, hy = 0;

    // Nullopt for a pair that has no closed form here, or a box pair too close to call cheaply.
    static std::optional<bool> overlap(const ShapeCore& a, const ShapeCore& b) {
        if (a.form == Form::Disc && b.form == Form::Disc) {
            const float reach = a.hx + b.hx;
            return b2DistanceSquared(a.centre, b.centre) <= reach * reach;
        }
        if (a.form == Form::Disc && b.form == Form::Box) return discMeetsBox(a, b);
        if (a.form == Form::Box && b.form == Form::Disc) return discMeetsBox(b, a);
        if (a.form == Form::Other || b.form == Form::Other) return std::nullopt;
        return overlapOfTheRest(a, b);
    }

    // b2TestOverlap's verdict on shapes whose cores lie coreDistance apart, with skins adding to radii.
    static bool withinReach(float coreDistance, float radii) {
        if (!(coreDistance > radii && coreDistance > b2_epsilon)) return true;
        return coreDistance - radii < 10.0f * b2_epsilon;
    }

  private:
    static bool discMeetsBox(const ShapeCore& disc, const ShapeCore& box) {
        const b2Vec2 d = disc.centre - box.centre;
        const float outX = std::fabs(b2Dot(d, box.axis)) - box.hx;
        const float outY = std::fabs(b2Cross(box.axis, d)) - box.hy;
        const float r = disc.hx;
        if (outX <= 0) return outY <= r;
        if (outY <= 0) return outX <= r;
        return outX * outX + outY * outY <= r * r;
    }
    // Capsules against anything of the three forms, and boxes against boxes.
    static std::optional<bool> overlapOfTheRest(const ShapeCore& a, const ShapeCore& b);
};

} // namespace eng
