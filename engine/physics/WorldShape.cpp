// Placing shapes, and the one ray test Box2D cannot do for us.
//
// Every shape is built with m_radius = 0 except the capsule, whose radius IS its rounded skin:
// Box2D's constructors give polygons and edges a 0.01 skin that would make a 0.4 box overlap a
// disc that is 0.01 away. A capsule is a two-sided b2EdgeShape (the core segment) with the half
// width as its radius, which b2TestOverlap honours exactly. b2EdgeShape::RayCast, however, hits
// the bare core line, so capsule rays are solved here: the first entry of the ray into either
// flat side or either end disc is the first entry into the stadium, because the stadium is
// convex and every such entry lies on its boundary.
//
// Discs, boxes and capsules against one another are by far the most common pairs (small moving
// triggers against a field of boxes), and for them the exact answer has a closed form that is a few
// multiplications, where b2TestOverlap runs GJK (see ShapeCore). Everything else goes to
// b2TestOverlap. All count touching as overlapping.
#include "engine/physics/WorldShape.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

b2Transform identity() {
    b2Transform xf;
    xf.SetIdentity();
    return xf;
}

bool finite(const b2AABB& box) {
    return std::isfinite(box.lowerBound.x) && std::isfinite(box.lowerBound.y) &&
           std::isfinite(box.upperBound.x) && std::isfinite(box.upperBound.y);
}

b2AABB boundsOf(const b2Vec2* points, int count, float radius) {
    b2AABB box;
    box.lowerBound = box.upperBound = points[0];
    for (int i = 1; i < count; ++i) {
        box.lowerBound = b2Min(box.lowerBound, points[i]);
        box.upperBound = b2Max(box.upperBound, points[i]);
    }
    const b2Vec2 r(radius, radius);
    box.lowerBound -= r;
    box.upperBound += r;
    return box;
}

std::optional<float> rayCastStadium(const b2RayCastInput& in, b2Vec2 v1, b2Vec2 v2, float radius) {
    const double px = in.p1.x, py = in.p1.y;
    const double dx = double(in.p2.x) - px, dy = double(in.p2.y) - py;
    const double r = radius;
    const double ax = double(v2.x) - v1.x, ay = double(v2.y) - v1.y;
    const double len = std::hypot(ax, ay);
    const double dd = dx * dx + dy * dy;
    if (dd == 0) return std::nullopt;

    // Starting inside: the ray does not hit, as with Box2D's own shapes.
    const double along =
        len > 0 ? std::clamp(((px - v1.x) * ax + (py - v1.y) * ay) / (len * len), 0.0, 1.0) : 0.0;
    const double qx = px - (v1.x + along * ax), qy = py - (v1.y + along * ay);
    if (qx * qx + qy * qy < r * r) return std::nullopt;

    double best = in.maxFraction;
    bool hit = false;
    auto consider = [&](double t) {
        if (t >= 0 && t <= best) {
            best = t;
            hit = true;
        }
    };
    if (len > 0) {
        const double ux = ax / len, uy = ay / len;
        const double nx = -uy, ny = ux;
        const double h0 = (px - v1.x) * nx + (py - v1.y) * ny;
        const double hv = dx * nx + dy * ny;
        for (const double side : {1.0, -1.0}) {
            if (side * h0 <= r || side * hv >= 0) continue;
            const double t = (side * r - h0) / hv;
            const double s = (px + t * dx - v1.x) * ux + (py + t * dy - v1.y) * uy;
            if (s >= 0 && s <= len) consider(t);
        }
    }
    for (const b2Vec2& c : {v1, v2}) {
        const double sx = px - c.x, sy = py - c.y;
        const double b = sx * sx + sy * sy - r * r;
        const double k = sx * dx + sy * dy;
        if (b < 0 || k >= 0) continue;
        const double disc = k * k - dd * b;
        if (disc >= 0) consider((-k - std::sqrt(disc)) / dd);
    }
    if (!hit) return std::nullopt;
    return static_cast<float>(best);
}

} // namespace

void WorldShape::setDisc(b2Vec2 centre, float radius) {
    b2CircleShape& circle = formAs<b2CircleShape>();
    circle.m_p = centre;
    circle.m_radius = radius;
    bounds_ = boundsOf(&centre, 1, radius);
    core_ = {ShapeCore::Form::Disc, centre, {1, 0}, radius, radius};
}

void WorldShape::setStadium(b2Vec2 centre, b2Vec2 axis, float halfCore, float radius) {
    if (halfCore <= 0) return setDisc(centre, radius);
    b2EdgeShape& edge = formAs<b2EdgeShape>();
    edge.SetTwoSided(centre - halfCore * axis, centre + halfCore * axis);
    edge.m_radius = radius;
    const b2Vec2 ends[2] = {edge.m_vertex1, edge.m_vertex2};
    bounds_ = boundsOf(ends, 2, radius);
    core_ = {ShapeCore::Form::Capsule, centre, axis, halfCore, radius};
}

std::optional<WorldShape> WorldShape::place(Collider::Shape kind, const ShapeFields& fields,
                                            const Transform& pose) {
    WorldShape placed;
    if (!placed.reshape(kind, fields, pose)) return std::nullopt;
    return placed;
}

bool WorldShape::reshape(Collider::Shape kind, const ShapeFields& fields, const Transform& pose) {
    const Vec3 scale = pose.lossyScale();
    const float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    const Vec2 c = pose.transformPoint(fields.offset);
    const b2Vec2 centre(c.x, c.y);
    // Discs have no use for the turn, and most movers are discs.
    float angle = 0;
    b2Vec2 right(1, 0), up(0, 1);
    if (kind != Collider::Shape::Circle) {
        angle = pose.rotation() * kDegToRad;
        const Vec2 turn = pose.turn();
        right.Set(turn.x, turn.y);
        up.Set(-right.y, right.x);
    }

    switch (kind) {
    case Collider::Shape::Box: {
        const float hx = std::fabs(fields.size.x) * sx * 0.5f;
        const float hy = std::fabs(fields.size.y) * sy * 0.5f;
        if (hx == 0 || hy == 0) {
            if (hx >= hy)
                setStadium(centre, right, hx, 0);
            else
                setStadium(centre, up, hy, 0);
            break;
        }
        b2PolygonShape& box = formAs<b2PolygonShape>();
        box.SetAsBox(hx, hy, centre, angle);
        box.m_radius = 0;
        bounds_ = boundsOf(box.m_vertices, box.m_count, 0);
        core_ = {ShapeCore::Form::Box, centre, right, hx, hy};
        break;
    }
    case Collider::Shape::Circle:
        setDisc(centre, std::fabs(fields.radius) * std::max(sx, sy));
        break;
    case Collider::Shape::Capsule: {
        // Sized in the scaled local frame, so a capsule stretched past square turns to the long axis.
        const float wide = std::fabs(fields.size.x) * sx;
        const float tall = std::fabs(fields.size.y) * sy;
        if (wide > tall)
            setStadium(centre, right, (wide - tall) * 0.5f, tall * 0.5f);
        else
            setStadium(centre, up, (tall - wide) * 0.5f, wide * 0.5f);
        break;
    }
    }
    return finite(bounds_);
}

const b2Shape& WorldShape::shape() const {
    return std::visit([](const auto& s) -> const b2Shape& { return s; }, form_);
}

bool WorldShape::overlaps(const WorldShape& other) const {
    if (const std::optional<bool> quick = ShapeCore::overlap(core_, other.core_)) return *quick;
    const b2Transform xf = identity();
    return b2TestOverlap(&shape(), 0, &other.shape(), 0, xf, xf);
}

std::optional<float> WorldShape::rayCast(const b2RayCastInput& input) const {
    if (const auto* edge = std::get_if<b2EdgeShape>(&form_))
        return rayCastStadium(input, edge->m_vertex1, edge->m_vertex2, edge->m_radius);
    b2RayCastOutput out;
    if (!shape().RayCast(&out, input, identity(), 0)) return std::nullopt;
    return out.fraction;
}

} // namespace eng
