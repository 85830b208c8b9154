#pragma once
// Trigger physics for the world: broad phase (Box2D's dynamic tree), exact overlap tests (Box2D's
// b2TestOverlap with exact, skin-free shapes), a layer matrix, per-step contact diffing and ray casts.
//
// step() is frame step 2. It refreshes the poses of colliders whose transform or shape changed,
// finds the overlapping pairs, compares them with the last step's pairs, and delivers
// onContactEnter / onContactStay / onContactExit to the components of both objects, from a
// snapshot, so a callback may destroy, hide or clone anything. Pairs are keyed by object handles:
// a slot reused within a frame reads as exit then enter. A collider on a hidden object, a disabled
// collider, or one whose object was destroyed leaves its pairs with an exit to the other side.
// Only colliders that changed are queried against the tree; unchanged pairs are carried over.
#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace eng {

class World;
class Collider;

class PhysicsSystem {
public:
    explicit PhysicsSystem(World& world);
    ~PhysicsSystem();
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // Layers 0 to 31; all pairs meet until told otherwise.
    void setLayersMeet(int layerA, int layerB, bool meet);
    bool layersMeet(int layerA, int layerB) const;

    void step();

    struct RayHit {
        Collider* collider = nullptr;
        Vec2 point{};
        float distance = 0;
    };
    // The first collider on a layer in layerMask (bit n = layer n) that the ray from origin along
    // direction meets within length; a ray starting inside a shape does not hit that shape.
    std::optional<RayHit> raycast(Vec2 origin, Vec2 direction, float length, uint32_t layerMask) const;

    size_t colliderCount() const;
    size_t contactCount() const;

    // Called by Collider.
    void add(Collider& c);
    void remove(Collider& c);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
