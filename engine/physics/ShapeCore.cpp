// The closed forms behind capsules and box pairs. A capsule's core is a segment and a box has no
// skin, so each pair comes down to the distance between a segment and a point, a box or another
// segment; two separate convex shapes come closest at a corner or end of one of them, so that
// distance is the least of a few point distances unless the two cross, when it is 0.
#include "engine/physics/ShapeCore.h"

#include <algorithm>
#include <utility>

namespace eng {
namespace {

struct Segment {
    b2Vec2 from, to;
};

// The ends as WorldShape hands them to Box2D, so both tests start from the same numbers.
Segment coreOf(const ShapeCore& capsule) {
    return {capsule.centre - capsule.hx * capsule.axis, capsule.centre + capsule.hx * capsule.axis};
}

float squaredToSegment(b2Vec2 p, const Segment& s) {
    const b2Vec2 along = s.to - s.from;
    const float length2 = b2Dot(along, along);
    const float t = length2 > 0 ? std::clamp(b2Dot(p - s.from, along) / length2, 0.0f, 1.0f) : 0.0f;
    return b2DistanceSquared(p, s.from + t * along);
}

// In the frame of a box centred on the origin with half extents h along x and y.
float squaredToBox(b2Vec2 p, b2Vec2 h) {
    const float outX = std::max(std::fabs(p.x) - h.x, 0.0f);
    const float outY = std::max(std::fabs(p.y) - h.y, 0.0f);
    return outX * outX + outY * outY;
}

// Clips the segment to the box slab by slab; it meets the box when something of it is left.
bool segmentMeetsBox(const Segment& s, b2Vec2 h) {
    float enter = 0, leave = 1;
    const b2Vec2 along = s.to - s.from;
    const float start[2] = {s.from.x, s.from.y}, step[2] = {along.x, along.y}, half[2] = {h.x, h.y};
    for (int k = 0; k < 2; ++k) {
        if (step[k] == 0) {
            if (std::fabs(start[k]) > half[k]) return false;
            continue;
        }
        float t0 = (-half[k] - start[k]) / step[k], t1 = (half[k] - start[k]) / step[k];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

bool segmentsCross(const Segment& a, const Segment& b) {
    const b2Vec2 da = a.to - a.from, db = b.to - b.from;
    const float sideFrom = b2Cross(da, b.from - a.from), sideTo = b2Cross(da, b.to - a.from);
    const float sideA = b2Cross(db, a.from - b.from), sideB = b2Cross(db, a.to - b.from);
    return sideFrom * sideTo < 0 && sideA * sideB < 0;
}

b2Vec2 intoFrameOf(const ShapeCore& box, b2Vec2 p) {
    const b2Vec2 d = p - box.centre;
    return {b2Dot(d, box.axis), b2Cross(box.axis, d)};
}

float capsuleToDisc(const ShapeCore& capsule, const ShapeCore& disc) {
    return std::sqrt(squaredToSegment(disc.centre, coreOf(capsule)));
}

// Whether the segment is certainly further than reach from the box, by more than rounding could
// account for: the gap along the segment's normal or along one of the box's axes is a lower bound
// of the distance. Most candidates a strike's bounds meet lie off its slant, past its side.
bool clearlyApart(const Segment& s, b2Vec2 h, float reach) {
    const b2Vec2 along = s.to - s.from;
    const float slack = 1e-4f * (1 + std::max({std::fabs(s.from.x), std::fabs(s.from.y), std::fabs(s.to.x),
                                               std::fabs(s.to.y), h.x, h.y}));
    const float beyond = reach + slack;
    const float acrossX = std::max(std::min(s.from.x, s.to.x) - h.x, -h.x - std::max(s.from.x, s.to.x));
    const float acrossY = std::max(std::min(s.from.y, s.to.y) - h.y, -h.y - std::max(s.from.y, s.to.y));
    if (acrossX > beyond || acrossY > beyond) return true;
    // Along the normal, scaled by the segment's length: the line's distance from the centre less
    // the box's reach that way.
    const float offLine =
        std::fabs(b2Cross(along, s.from)) - h.x * std::fabs(along.y) - h.y * std::fabs(along.x);
    return offLine > beyond * along.Length();
}

// Exactly withinReach(distance, capsule's skin) for the least of the distances that decide it, but
// an end near enough, a core through the box or a box clearly out of reach settles it before the
// corners are measured: a nearer candidate can only agree with one within reach.
bool capsuleMeetsBox(const ShapeCore& capsule, const ShapeCore& box) {
    const Segment world = coreOf(capsule);
    const Segment s{intoFrameOf(box, world.from), intoFrameOf(box, world.to)};
    const b2Vec2 h(box.hx, box.hy);
    const float reach = capsule.hy;
    float nearest = std::min(squaredToBox(s.from, h), squaredToBox(s.to, h));
    if (ShapeCore::withinReach(std::sqrt(nearest), reach) || segmentMeetsBox(s, h)) return true;
    if (clearlyApart(s, h, reach)) return false;
    for (const b2Vec2 corner : {b2Vec2(h.x, h.y), b2Vec2(-h.x, h.y), b2Vec2(-h.x, -h.y), b2Vec2(h.x, -h.y)})
        nearest = std::min(nearest, squaredToSegment(corner, s));
    return ShapeCore::withinReach(std::sqrt(nearest), reach);
}

float capsuleToCapsule(const ShapeCore& one, const ShapeCore& other) {
    const Segment a = coreOf(one), b = coreOf(other);
    if (segmentsCross(a, b)) return 0;
    const float nearest = std::min({squaredToSegment(a.from, b), squaredToSegment(a.to, b),
                                    squaredToSegment(b.from, a), squaredToSegment(b.to, a)});
    return std::sqrt(nearest);
}

// The widest gap between the boxes along any of their four edge normals: not above 0 means they
// overlap or touch; a positive gap is their distance only when a face is nearest, so a gap too
// small for b2TestOverlap to call apart is left to it.
std::optional<bool> boxesMeet(const ShapeCore& a, const ShapeCore& b) {
    const b2Vec2 between = b.centre - a.centre;
    const b2Vec2 aUp(-a.axis.y, a.axis.x), bUp(-b.axis.y, b.axis.x);
    auto reach = [](const ShapeCore& box, b2Vec2 right, b2Vec2 up, b2Vec2 n) {
        return box.hx * std::fabs(b2Dot(right, n)) + box.hy * std::fabs(b2Dot(up, n));
    };
    float widest = -INFINITY;
    for (const b2Vec2 n : {a.axis, aUp, b.axis, bUp}) {
        const float gap = std::fabs(b2Dot(between, n)) - reach(a, a.axis, aUp, n) - reach(b, b.axis, bUp, n);
        widest = std::max(widest, gap);
    }
    if (widest <= 0) return true;
    if (widest >= 10.0f * b2_epsilon) return false;
    return std::nullopt;
}

} // namespace

std::optional<bool> ShapeCore::overlapOfTheRest(const ShapeCore& a, const ShapeCore& b) {
    using F = Form;
    if (a.form == F::Box && b.form == F::Box) return boxesMeet(a, b);
    if (a.form == F::Capsule && b.form == F::Capsule) return withinReach(capsuleToCapsule(a, b), a.hy + b.hy);
    const ShapeCore& capsule = a.form == F::Capsule ? a : b;
    const ShapeCore& other = a.form == F::Capsule ? b : a;
    if (other.form == F::Disc) return withinReach(capsuleToDisc(capsule, other), capsule.hy + other.hx);
    return capsuleMeetsBox(capsule, other);
}

} // namespace eng
