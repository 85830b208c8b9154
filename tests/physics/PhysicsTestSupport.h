#pragma once
// A small world with trigger physics, driven frame by frame in the engine's order, and a component
// that writes down every contact call its object receives as "<self> <enter|stay|exit> <other>".
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"

#include <functional>
#include <string>
#include <vector>

namespace physics_test {

class Recorder : public eng::Component {
  public:
    explicit Recorder(std::vector<std::string>& log) : log_(&log) {}
    void onContactEnter(eng::Collider& other) override { note("enter", other); }
    void onContactStay(eng::Collider& other) override { note("stay", other); }
    void onContactExit(eng::Collider& other) override { note("exit", other); }

  private:
    void note(const char* kind, eng::Collider& other) {
        log_->push_back(gameObject().name() + " " + kind + " " + other.gameObject().name());
    }
    std::vector<std::string>* log_;
};

// A collider's shape fields.
struct Shape {
    eng::Collider::Shape kind = eng::Collider::Shape::Box;
    eng::Vec2 size{1, 1};
    float radius = 0.5f;
    eng::Vec2 offset{};

    static Shape box(float w, float h, eng::Vec2 offset = {}) {
        return {eng::Collider::Shape::Box, {w, h}, 0, offset};
    }
    static Shape circle(float r, eng::Vec2 offset = {}) {
        return {eng::Collider::Shape::Circle, {}, r, offset};
    }
    static Shape capsule(float w, float h) { return {eng::Collider::Shape::Capsule, {w, h}, 0, {}}; }
};

struct Place {
    eng::Vec2 position{};
    float rotation = 0;
    eng::Vec3 scale{1, 1, 1};
};

// Adds a collider with these fields to an object.
eng::Collider& addCollider(eng::GameObject& object, const Shape& shape);

class Scene {
  public:
    Scene() { world.setService<eng::PhysicsSystem>(&physics); }

    // An object with a Recorder and a collider, on a layer, optionally under a parent.
    eng::GameObject& spawn(const std::string& name, const Shape& shape, Place place = {}, int layer = 0,
                           eng::Transform* parent = nullptr);
    // One frame in the engine's order; `during` runs right after the updates. Returns the contact
    // calls the frame delivered, in order.
    std::vector<std::string> frame(const std::function<void()>& during = {});

    eng::World world;
    eng::PhysicsSystem physics{world};
    std::vector<std::string> log;
};

using Calls = std::vector<std::string>;

} // namespace physics_test
