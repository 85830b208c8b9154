// Ray casts: the first hit by distance, the hit point, layer masks, rays that start inside a
// shape, capsules hit on their rounded surface, bad input, and colliders moved mid-frame.
#include "tests/physics/PhysicsTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {
using physics_test::Calls;
using physics_test::Scene;
using physics_test::Shape;

constexpr uint32_t kAll = ~0u;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct RayCase {
    const char* name;
    eng::Vec2 origin, direction;
    float length;
    // Bit n admits layer n: 256 is 1 << 8, the layer "far" is spawned on, while 1 << 5 names a
    // layer that nothing in the range uses.
    uint32_t mask;
    const char* hit; // nullptr: no hit
    // Compared, like the distance, only when a hit is expected; rows without one leave both at
    // zero.
    eng::Vec2 point;
    // Measured in world units, not in multiples of the direction: from x = -5 along {2, 0} the
    // disc's edge at -3.5 is 1.5 away, not 0.75.
    float distance;
};

void buildRange(Scene& s) {
    s.spawn("near", Shape::box(1, 1), {{0, 2}});
    s.spawn("far", Shape::box(1, 1), {{0, 4}}, 8);
    // At x = 3.3 a ray runs 0.3 off the axis, where the end of radius 0.5 is sqrt(0.25 - 0.09) =
    // 0.4 deep. It therefore meets the surface at y = -1 - 0.4 = -1.4, which is 3.6 from y = -5.
    s.spawn("pill", Shape::capsule(1, 3), {{3, 0}}); // core y -1..1, rounded ends to +-1.5
    s.spawn("disc", Shape::circle(0.5f), {{-3, 0}});
    // Turned by 45 degrees, its lowest corner is at y = -3 - 0.70711. The face rises one for one
    // from there, so at x = 0.2 it is at -3.50711, 2.49289 above y = -6.
    s.spawn("diamond", Shape::box(1, 1), {{0, -3}, 45});
}

TEST(Raycast, FirstHitByDistanceWithItsPoint) {
    const RayCase cases[] = {
        {"nearest of two boxes", {0, 0}, {0, 1}, 10, kAll, "near", {0, 1.5f}, 1.5f},
        {"mask 256 sees only layer 8", {0, 0}, {0, 1}, 10, 256, "far", {0, 3.5f}, 3.5f},
        {"mask of an empty layer", {0, 0}, {0, 1}, 10, 1u << 5, nullptr, {}, 0},
        {"too short to reach", {0, 0}, {0, 1}, 1.4f, kAll, nullptr, {}, 0},
        {"starting inside a box passes out of it", {0, 2}, {0, 1}, 10, kAll, "far", {0, 3.5f}, 1.5f},
        {"starting inside a box, nothing else in reach", {0, 2}, {0, 1}, 1, kAll, nullptr, {}, 0},
        {"capsule's rounded end, off its axis", {3.3f, -5}, {0, 1}, 10, kAll, "pill", {3.3f, -1.4f}, 3.6f},
        {"capsule's pole", {3, 5}, {0, -1}, 10, kAll, "pill", {3, 1.5f}, 3.5f},
        {"capsule's flat side", {5, 0.5f}, {-1, 0}, 10, kAll, "pill", {3.5f, 0.5f}, 1.5f},
        {"starting inside a capsule passes out of it", {3, 0}, {1, 0}, 10, kAll, nullptr, {}, 0},
        {"direction need not be unit", {-5, 0}, {2, 0}, 10, kAll, "disc", {-3.5f, 0}, 1.5f},
        {"starting inside a circle passes on to the next", {-3, 0}, {1, 0}, 6, kAll, "pill", {2.5f, 0}, 5.5f},
        {"turned box is hit on its slanted face",
         {0.2f, -6},
         {0, 1},
         10,
         kAll,
         "diamond",
         {0.2f, -3.50711f},
         2.49289f},
        {"zero direction", {0, 0}, {0, 0}, 10, kAll, nullptr, {}, 0},
        {"zero length", {0, 0}, {0, 1}, 0, kAll, nullptr, {}, 0},
        {"negative length", {0, 0}, {0, 1}, -3, kAll, nullptr, {}, 0},
        {"origin not a number", {kNaN, 0}, {0, 1}, 10, kAll, nullptr, {}, 0},
        {"infinite length", {0, 0}, {0, 1}, kInf, kAll, nullptr, {}, 0},
    };
    Scene s;
    buildRange(s);
    s.frame();
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto hit = s.physics.raycast(c.origin, c.direction, c.length, c.mask);
        if (!c.hit) {
            // The streamed message is evaluated only when the check fails, so `hit` is read only
            // if it holds something.
            EXPECT_FALSE(hit) << "hit " << hit->collider->gameObject().name();
            continue;
        }
        // Fatal, because the lines below read through `hit`; a miss here ends the remaining rows
        // too.
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider->gameObject().name(), c.hit);
        EXPECT_NEAR(hit->point.x, c.point.x, 1e-4);
        EXPECT_NEAR(hit->point.y, c.point.y, 1e-4);
        EXPECT_NEAR(hit->distance, c.distance, 1e-4);
    }
}

const char* firstUp(Scene& s) {
    const auto hit = s.physics.raycast({0, 0}, {0, 1}, 10, kAll);
    return hit ? hit->collider->gameObject().name().c_str() : "nothing";
}

TEST(Raycast, RaysSeeCollidersWhereTheyAreNowAndOnlyWhileTheyTakePart) {
    Scene s;
    eng::GameObject& wall = s.spawn("wall", Shape::box(1, 1), {{0, 2}});
    s.frame();
    s.frame([&] {
        // This frame's step ran with the wall at y = 2, where the ray would stop at 1.5. The
        // expected 4.5 is the lower face at the new place, 5 - 0.5.
        wall.transform().setPosition({0, 5, 0});
        const auto hit = s.physics.raycast({0, 0}, {0, 1}, 10, kAll);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->point.y, 4.5f, 1e-5);

        wall.setActive(false);
        EXPECT_STREQ(firstUp(s), "nothing");
        // The object is made active again before its collider is disabled, so the second miss can
        // only come from the collider's own switch.
        wall.setActive(true);
        wall.getComponent<eng::BoxCollider>()->setEnabled(false);
        EXPECT_STREQ(firstUp(s), "nothing");
        wall.getComponent<eng::BoxCollider>()->setEnabled(true);
        EXPECT_STREQ(firstUp(s), "wall");

        // Spawned after this frame's step, so the ray has to find a collider that no step has
        // handled yet; at y = 1 it stands in front of the wall.
        s.spawn("newcomer", Shape::circle(0.2f), {{0, 1}});
        EXPECT_STREQ(firstUp(s), "newcomer");
    });
}

// A ray cast refreshes poses mid-frame; the next step must still see those colliders as moved.
TEST(Raycast, ARayCastMidFrameDoesNotHideAMoveFromTheNextStep) {
    Scene s;
    s.spawn("box", Shape::box(1, 1));
    eng::GameObject& ball = s.spawn("ball", Shape::circle(0.3f), {{0.5f, 0}});
    // This step makes the pair touch, with the ball's left edge at x = 0.2 inside the box's 0.5,
    // so there is a contact to lose later.
    s.frame();
    s.frame([&] {
        ball.transform().setPosition({3, 0, 0});
        // The result is of no interest; the cast is made for its effect on the poses between the
        // move and the next step.
        s.physics.raycast({0, -5}, {0, 1}, 10, kAll);
    });
    EXPECT_EQ(s.frame(), (Calls{"box exit ball", "ball exit box"}));
    s.frame([&] {
        ball.transform().setPosition({0.5f, 0, 0});
        s.physics.raycast({0, -5}, {0, 1}, 10, kAll);
    });
    EXPECT_EQ(s.frame(), (Calls{"box enter ball", "ball enter box"}));
}

// A field holds a few movers on a short list and any more in a tree: a ray sees each of them where
// it is now, wherever it is kept, and of several in its way the nearest.
TEST(Raycast, EveryMoverIsSeenWhereverItIsKept) {
    constexpr int kMovers = 48;
    Scene s;
    std::vector<eng::GameObject*> movers;
    for (int k = 0; k < kMovers; ++k)
        movers.push_back(&s.spawn("m" + std::to_string(k), Shape::circle(0.2f), {{float(k), 0}}));
    // Each mover sits 0.01 higher than the one before, so at y = 2 the row runs from 2 for m0 to
    // 2.47 for m47, and a mix-up between neighbours also shows in the distance.
    auto moveAll = [&](float y) {
        for (int k = 0; k < kMovers; ++k)
            movers[size_t(k)]->transform().setPosition({float(k), y + 0.01f * float(k), 0});
    };
    s.frame();
    moveAll(1); // moved after standing through a step: movers from here on
    s.frame();
    s.frame([&] {
        moveAll(2);
        for (int k = 0; k < kMovers; ++k) {
            // Movers are 1 apart with radius 0.2, so each upward ray can meet just one. For m10
            // the distance is 7 + 0.1 - 0.2 = 6.9; a pose left over from y = 1 would give 5.9.
            const auto hit = s.physics.raycast({float(k), -5}, {0, 1}, 20, kAll);
            ASSERT_TRUE(hit) << "m" << k;
            EXPECT_EQ(hit->collider->gameObject().name(), "m" + std::to_string(k));
            EXPECT_NEAR(hit->distance, 7 + 0.01f * float(k) - 0.2f, 1e-4f) << "m" << k;
        }
        // Both heights pass through the end mover met first: m0 covers 1.8 to 2.2 and m47 covers
        // 2.27 to 2.67. Many others lie behind on the same line, so returning any hit but the
        // nearest fails.
        const auto fromLeft = s.physics.raycast({-5, 2.1f}, {1, 0}, 100, kAll);
        const auto fromRight = s.physics.raycast({kMovers + 5.0f, 2.4f}, {-1, 0}, 100, kAll);
        ASSERT_TRUE(fromLeft && fromRight);
        EXPECT_EQ(fromLeft->collider->gameObject().name(), "m0");
        EXPECT_EQ(fromRight->collider->gameObject().name(), "m" + std::to_string(kMovers - 1));
    });
}

} // namespace
