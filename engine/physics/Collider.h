#pragma once
// Trigger colliders. Every collider is a trigger: it reports contact enter / stay / exit with the
// colliders it overlaps and never pushes anything. A collider takes its pose from its object's
// world transform (position, rotation, scale) at every physics step; its shape fields may be
// changed at any time and take effect at the next step.
//
// Colliders register with the world's PhysicsSystem when they wake and leave it when destroyed;
// in a world with no PhysicsSystem they log once and take no part in anything. A collider takes
// part while it is enabled and its object is shown; its layer is its object's layer (0 to 31).
// Sizes are taken by magnitude: a negative size or radius is the same shape as a positive one.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>

namespace eng {

class PhysicsSystem;

class Collider : public Component {
  public:
    enum class Shape { Box, Circle, Capsule };
    explicit Collider(Shape shape) : shape_(shape) {}
    Shape shape() const { return shape_; }
    Vec2 offset{}; // centre of the shape in the object's local space

    void awake() override;
    void onDestroy() override;

  private:
    friend class PhysicsSystem;
    Shape shape_;
    PhysicsSystem* system_ = nullptr; // the system it is registered with, if any
    uint32_t slot_ = 0;               // index in that system's collider table
};

// A rectangle of size (width, height) in local units, centred on offset.
class BoxCollider final : public Collider {
  public:
    BoxCollider() : Collider(Shape::Box) {}
    Vec2 size{1, 1};
};

// A disc of radius in local units (scaled by the larger of the object's x and y scale).
class CircleCollider final : public Collider {
  public:
    CircleCollider() : Collider(Shape::Circle) {}
    float radius = 0.5f;
};

// A stadium: size.x wide, size.y long overall (rounded ends included), along the local y axis.
// When size.x > size.y it lies along the local x axis instead.
class CapsuleCollider final : public Collider {
  public:
    CapsuleCollider() : Collider(Shape::Capsule) {}
    Vec2 size{0.5f, 1};
};

} // namespace eng
