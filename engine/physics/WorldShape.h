#pragma once
// A collider's shape placed in the world, in the exact, skin-free form Box2D tests.
//
// Shapes are baked into world coordinates (so every Box2D call uses the identity transform) and
// are rebuilt by the physics system only when the collider's transform or shape fields change.
// Degenerate sizes never reach Box2D as degenerate shapes: a box of zero size, or a capsule no
// longer than it is wide, is a disc (of radius 0: a point); a box or capsule of zero width is a
// bare segment.
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ShapeCore.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>
#include <cmath>
#include <cstdint>
#include <optional>
#include <variant>

namespace eng {

class Transform;

// The fields of a collider that decide its shape, compared step to step to spot changes.
struct ShapeFields {
    Vec2 size{};
    Vec2 offset{};
    float radius = 0;
    bool operator==(const ShapeFields&) const = default;
    static ShapeFields of(const Collider& collider) {
        ShapeFields f;
        f.offset = collider.offset;
        switch (collider.shape()) {
        case Collider::Shape::Box:
            f.size = static_cast<const BoxCollider&>(collider).size;
            break;
        case Collider::Shape::Circle:
            f.radius = static_cast<const CircleCollider&>(collider).radius;
            break;
        case Collider::Shape::Capsule:
            f.size = static_cast<const CapsuleCollider&>(collider).size;
            break;
        }
        return f;
    }
};

class WorldShape {
  public:
    // A point at the origin.
    WorldShape() = default;
    // Nullopt when the pose or the fields are not finite numbers.
    static std::optional<WorldShape> place(Collider::Shape kind, const ShapeFields& fields,
                                           const Transform& pose);
    // Places this shape anew, reusing its room: a mover is re-placed every step. False when the pose
    // or the fields are not finite numbers; the shape is then of no use until placed again.
    bool reshape(Collider::Shape kind, const ShapeFields& fields, const Transform& pose);

    // The tight bounds, with no margin.
    const b2AABB& bounds() const { return bounds_; }
    const ShapeCore& core() const { return core_; }
    bool overlaps(const WorldShape& other) const;
    // The fraction of input.p1 -> input.p2 at which the ray enters this shape, if it does so within
    // input.maxFraction. A ray that starts inside does not hit.
    std::optional<float> rayCast(const b2RayCastInput& input) const;

  private:
    using Form = std::variant<b2CircleShape, b2PolygonShape, b2EdgeShape>;
    // The form as an S, kept if it already is one (its fields are all set anew by the caller).
    template <class S> S& formAs() {
        if (S* kept = std::get_if<S>(&form_)) return *kept;
        return form_.emplace<S>();
    }
    void setDisc(b2Vec2 centre, float radius);
    void setStadium(b2Vec2 centre, b2Vec2 axis, float halfCore, float radius);
    const b2Shape& shape() const;

    Form form_;
    b2AABB bounds_{};
    ShapeCore core_{};
};

} // namespace eng
