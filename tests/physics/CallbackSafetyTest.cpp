// Contact calls that destroy, hide, clone, ray cast or step from inside the delivery, and systems
// that go away before their colliders. Run these under the sanitizer build as well.
#include "engine/core/Log.h"
#include "tests/physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>
#include <memory>

namespace {
using physics_test::Calls;
using physics_test::Scene;
using physics_test::Shape;

// Runs a test's reaction when its object hears a contact.
class Reaction : public eng::Component {
  public:
    using Fn = std::function<void(eng::GameObject& self, eng::Collider& other)>;
    Fn onEnter, onExit;
    void onContactEnter(eng::Collider& other) override {
        if (onEnter) onEnter(gameObject(), other);
    }
    void onContactExit(eng::Collider& other) override {
        if (onExit) onExit(gameObject(), other);
    }
};

TEST(CallbackSafety, DestroyHideCloneRayCastAndStepFromInsideAnEnter) {
    Scene s;
    eng::log::clearCapture();
    s.spawn("hub", Shape::box(2, 2));
    eng::GameObject& b1 = s.spawn("b1", Shape::circle(0.2f), {{0.5f, 0}});
    eng::GameObject& b2 = s.spawn("b2", Shape::circle(0.2f), {{-0.5f, 0}});
    eng::GameObject& b3 = s.spawn("b3", Shape::circle(0.2f), {{0, 0.5f}});
    bool sawHub = false;
    b1.addComponent<Reaction>().onEnter = [&](eng::GameObject& self, eng::Collider&) {
        s.world.destroy(b2);
        b3.setActive(false);
        s.world.destroy(self);
        s.spawn("clone", Shape::circle(0.2f), {{0, -0.5f}});
        const auto hit = s.physics.raycast({0, -5}, {0, 1}, 10, ~0u);
        sawHub = hit && hit->collider->gameObject().name() == "hub";
        s.physics.step();
    };

    EXPECT_EQ(s.frame(), (Calls{"hub enter b1", "b1 enter hub", "hub enter b2", "hub enter b3",
                                "b3 enter hub", "hub exit b1", "hub exit b2"}));
    EXPECT_TRUE(sawHub);
    EXPECT_EQ(
        eng::log::count("error: PhysicsSystem::step was called from inside a contact call; the nested step "
                        "was skipped"),
        1);
    EXPECT_EQ(s.frame(), (Calls{"hub exit b3", "b3 exit hub", "hub enter clone", "clone enter hub"}));
    EXPECT_EQ(s.physics.contactCount(), 1u);
    EXPECT_EQ(s.physics.colliderCount(), 3u);
}

// A contact call that ends the frame frees what it destroyed while the step's calls are still
// being delivered: the freed object hears nothing more and nothing more is said of it (under the
// sanitizer build, no call touches its memory); the others' calls go on.
TEST(CallbackSafety, AnObjectFreedByAnEndOfFrameInsideAnEnterGetsNoMoreCalls) {
    Scene s;
    s.spawn("hub", Shape::box(2, 2));
    eng::GameObject& b1 = s.spawn("b1", Shape::circle(0.2f), {{0.5f, 0}});
    eng::GameObject& b2 = s.spawn("b2", Shape::circle(0.2f), {{-0.5f, 0}});
    s.spawn("b3", Shape::circle(0.2f), {{0, 0.5f}});
    b1.addComponent<Reaction>().onEnter = [&](eng::GameObject&, eng::Collider&) {
        s.world.destroy(b2);
        s.world.endFrame();
    };

    EXPECT_EQ(s.frame(),
              (Calls{"hub enter b1", "b1 enter hub", "hub exit b2", "hub enter b3", "b3 enter hub"}));
    EXPECT_EQ(s.world.find("b2"), nullptr);
    EXPECT_EQ(s.frame(), (Calls{"hub stay b1", "b1 stay hub", "hub stay b3", "b3 stay hub"}));
}

TEST(CallbackSafety, ExitsAtTheEndOfAFrameMayDestroyMoreAndThoseExitsFollow) {
    Scene s;
    eng::GameObject& hub = s.spawn("hub", Shape::box(2, 2));
    eng::GameObject& a = s.spawn("a", Shape::circle(0.2f), {{0.5f, 0}});
    s.spawn("b", Shape::circle(0.2f), {{-0.5f, 0}});
    s.spawn("c", Shape::circle(0.2f), {{0, 0.5f}});
    hub.addComponent<Reaction>().onExit = [&](eng::GameObject&, eng::Collider& other) {
        const std::string next = other.gameObject().name() == "a"   ? "b"
                                 : other.gameObject().name() == "b" ? "c"
                                                                    : "";
        if (eng::GameObject* o = next.empty() ? nullptr : s.world.find(next)) s.world.destroy(*o);
    };
    const Calls stays{"hub stay a", "a stay hub", "hub stay b", "b stay hub", "hub stay c", "c stay hub"};
    s.frame();
    Calls expected = stays;
    expected.insert(expected.end(), {"hub exit a", "hub exit b", "hub exit c"});
    EXPECT_EQ(s.frame([&] { s.world.destroy(a); }), expected);
    EXPECT_EQ(s.physics.colliderCount(), 1u);
    EXPECT_EQ(s.physics.contactCount(), 0u);
    EXPECT_EQ(s.frame(), Calls{});
}

TEST(CallbackSafety, ASystemDestroyedBeforeItsCollidersLeavesThemHarmless) {
    eng::World world;
    std::vector<std::string> log;
    auto physics = std::make_unique<eng::PhysicsSystem>(world);
    world.setService<eng::PhysicsSystem>(physics.get());
    eng::GameObject& a = world.create("a");
    physics_test::addCollider(a, Shape::circle(0.5f));
    eng::GameObject& b = world.create("b");
    physics_test::addCollider(b, Shape::circle(0.5f));
    physics->step();
    ASSERT_EQ(physics->contactCount(), 1u);
    world.destroy(a);
    physics.reset();
    EXPECT_EQ(world.service<eng::PhysicsSystem>(), nullptr);
    world.destroy(b);
    world.endFrame();
    EXPECT_TRUE(world.objects().empty());
}

// The only test in this suite that wakes a collider with no physics, so the one report is its own.
TEST(CallbackSafety, AColliderWithoutPhysicsIsReportedOnceAndDoesNothing) {
    eng::World world;
    eng::log::clearCapture();
    for (int i = 0; i < 3; ++i)
        physics_test::addCollider(world.create("loose"), Shape::circle(0.5f));
    int reports = 0;
    for (const std::string& line : eng::log::captured())
        if (line.find("woke in a world with no PhysicsSystem") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1);
    world.destroy(*world.find("loose"));
    world.endFrame();
}

} // namespace
