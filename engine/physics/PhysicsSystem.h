#pragma once
// Trigger physics for the world: broad phase (a uniform grid for colliders that stand still, a
// short list and then Box2D's dynamic tree for those that move), exact overlap tests on skin-free shapes
// (closed forms for discs, boxes and capsules, Box2D's b2TestOverlap for what they leave), a layer matrix,
// per-step contact diffing and ray casts.
//
// step() is frame step 2. It refreshes the poses of colliders that reported a change,
// finds the overlapping pairs, compares them with the last step's pairs, and delivers
// onContactEnter / onContactStay / onContactExit to the components of both objects, from a
// snapshot, so a callback may destroy, hide or clone anything. Pairs are keyed by object handles:
// a slot reused within a frame reads as exit then enter. Only colliders that changed are queried
// against the tree; unchanged pairs are carried over.
//
// Each event goes first to every component of one object (with the other's collider), then to
// every component of the other, whether they are enabled or not. A step delivers its exits, then
// its enters, then its stays, each group in pair order. Two colliders on one object never touch;
// several colliders on one object each make their own pairs.
//
// Leaving: a pair that ends because a collider was disabled or its object hidden gets its exit at
// the next step, on both sides. A pair that ends because an object was destroyed gets its exit at
// the end of that frame (the world's before-removal hook), on the surviving side only; exits there
// may destroy more, and their exits follow before anything is freed.
//
// Owned by the runtime (or a test), which registers it as the world's service before building a
// scene and keeps the world alive longer than it.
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

    // Layers 0 to 31; all pairs meet until told otherwise. The table is symmetric. A change is
    // seen by the next step; layers out of range are logged and change nothing.
    void setLayersMeet(int layerA, int layerB, bool meet);
    bool layersMeet(int layerA, int layerB) const;

    void step();

    struct RayHit {
        Collider* collider = nullptr;
        Vec2 point{};
        float distance = 0;
    };
    // The first collider on a layer in layerMask (bit n = layer n) that the ray from origin along
    // direction meets within length; a ray starting inside a shape does not hit that shape. Only
    // enabled colliders on shown objects count, at their current place even in the middle of a
    // frame. A zero direction, a length of 0 or less, or a value that is not finite: no hit.
    std::optional<RayHit> raycast(Vec2 origin, Vec2 direction, float length, uint32_t layerMask) const;

    // Colliders registered (awake and not destroyed), whether taking part now or not.
    size_t colliderCount() const;
    // Touching pairs as of the last step, less those ended by a destruction since.
    size_t contactCount() const;

    // Called by Collider: when it wakes, when something its place depends on changes, when destroyed.
    void add(Collider& c);
    void colliderChanged(Collider& c);
    void remove(Collider& c);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
