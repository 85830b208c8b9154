#pragma once
// Trigger colliders. Every collider is a trigger: it reports contact enter / stay / exit with the
// colliders it overlaps and never pushes anything. A collider takes its pose from its object's
// world transform (position, rotation, scale); its shape fields may be changed at any time and
// take effect at the next step.
//
// Colliders register with the world's PhysicsSystem when they wake and leave it when destroyed;
// in a world with no PhysicsSystem they log once and take no part in anything. A collider takes
// part while it is enabled and its object is shown; its layer is its object's layer (0 to 31).
// Sizes are taken by magnitude: a negative size or radius is the same shape as a positive one.
//
// A collider tells its system whenever something its place in the world depends on changes (a
// move of its object or of a parent, a shape field, its layer, being enabled or shown), so a step
// looks only at the colliders that changed and a field at rest costs nothing.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>

namespace eng {

class PhysicsSystem;
class Collider;

// A shape field: reads as its value and is written like one (=, +=), and every write tells its
// collider, so the new shape is seen at the next step.
template <class T> class ShapeField {
  public:
    ShapeField(Collider& owner, T value) : owner_(owner), value_(value) {}
    ShapeField(const ShapeField&) = delete;
    ShapeField& operator=(const ShapeField& other) { return *this = other.value_; }
    ShapeField& operator=(const T& value);
    ShapeField& operator+=(const T& delta) { return *this = value_ + delta; }

    operator const T&() const { return value_; }
    const T& value() const { return value_; }

  private:
    Collider& owner_;
    T value_;
};

class Collider : public Component {
  public:
    enum class Shape { Box, Circle, Capsule };
    explicit Collider(Shape shape) : shape_(shape) {}
    Shape shape() const { return shape_; }
    ShapeField<Vec2> offset{*this, {}}; // centre of the shape in the object's local space

    void awake() override;
    void onEnable() override { changed(); }
    void onDisable() override { changed(); }
    void onDestroy() override;
    void onTransformChanged() override { changed(); }
    void onLayerChanged() override { changed(); }

  private:
    friend class PhysicsSystem;
    template <class T> friend class ShapeField;
    void changed();

    Shape shape_;
    PhysicsSystem* system_ = nullptr; // the system it is registered with, if any
    uint32_t slot_ = 0;               // index in that system's collider table
};

template <class T> ShapeField<T>& ShapeField<T>::operator=(const T& value) {
    value_ = value;
    owner_.changed();
    return *this;
}

// A rectangle of size (width, height) in local units, centred on offset.
class BoxCollider final : public Collider {
  public:
    BoxCollider() : Collider(Shape::Box) {}
    ShapeField<Vec2> size{*this, {1, 1}};
};

// A disc of radius in local units (scaled by the larger of the object's x and y scale).
class CircleCollider final : public Collider {
  public:
    CircleCollider() : Collider(Shape::Circle) {}
    ShapeField<float> radius{*this, 0.5f};
};

// A stadium: size.x wide, size.y long overall (rounded ends included), along the local y axis.
// When size.x > size.y it lies along the local x axis instead.
class CapsuleCollider final : public Collider {
  public:
    CapsuleCollider() : Collider(Shape::Capsule) {}
    ShapeField<Vec2> size{*this, {0.5f, 1}};
};

} // namespace eng
