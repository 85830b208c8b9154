// Colliders tell the physics system when they change instead of being looked at every step. These
// cases take the roundabout ways a change can come: through a parent or grandparent, a re-parent,
// a shape field written after the first step, a layer or flag changed while hidden, a change made
// inside a contact call, and a ray cast right after a change.
#include "tests/physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

namespace {
using physics_test::Calls;
using physics_test::Scene;
using physics_test::Shape;

constexpr uint32_t kAll = ~0u;
constexpr int kBlocked = 3; // a layer that does not meet layer 0

// The pair's two calls in one step, the box's first and then the ball's. Frames are compared with
// the whole list, so the delivery order counts as much as the text.
Calls both(const char* kind) {
    return {std::string("box ") + kind + " ball", std::string("ball ") + kind + " box"};
}
const Calls kNone{};
const Calls kEnter = both("enter");
const Calls kStay = both("stay");
const Calls kExit = both("exit");

// "box" at the origin; "ball" under "arm" under "rig", all three at the origin unless moved, so a
// move of the rig carries the ball. "loose" stands apart from all of them.
struct Rig {
    // Builds the cast without running a step, so the first frame afterwards is the one that
    // reports the enter. The box reaches 0.5 from its centre and the ball 0.2, so along the x axis
    // they touch while their centres are less than 0.7 apart.
    explicit Rig(Scene& s) {
        s.physics.setLayersMeet(0, kBlocked, false);
        box = &s.spawn("box", Shape::box(1, 1));
        rig = &s.world.create("rig");
        arm = &s.world.create("arm", &rig->transform());
        ball = &s.spawn("ball", Shape::circle(0.2f), {}, 0, &arm->transform());
        loose = &s.world.create("loose");
    }
    eng::CircleCollider& circle() const { return *ball->getComponent<eng::CircleCollider>(); }
    eng::GameObject *box, *rig, *arm, *ball, *loose;
};

void moveTo(eng::GameObject& o, float x) {
    o.transform().setPosition({x, 0, 0});
}

// The two lists are read by the same index, so every action needs its entry in calls. An action
// runs after that frame's step has looked at the colliders, which puts its effect one entry later:
// each case below starts with kStay whatever its first action does.
struct SequenceCase {
    const char* name;
    std::vector<std::function<void(Rig&)>> actions; // one a frame, during the updates
    std::vector<Calls> calls;                       // what each of those frames delivers
};

TEST(ChangeNotice, ChangesMadeAfterTheFirstStepAreSeenAtTheNextStep) {
    auto nothing = [](Rig&) {};
    const SequenceCase cases[] = {
        {"the grandparent moves away twice in one frame, then back",
         {[](Rig& r) {
              // Only the place held at the next step counts: the stop at 1 goes unreported, and
              // the ball at 3 gives one exit. The return to 0 comes after that step, and the case
              // ends before another could see it.
              moveTo(*r.rig, 1);
              moveTo(*r.rig, 3);
          },
          [](Rig& r) { moveTo(*r.rig, 0); }},
         {kStay, kExit}},
        {"the grandparent moves away in two frames running",
         {[](Rig& r) { moveTo(*r.rig, 0.5f); }, [](Rig& r) { moveTo(*r.rig, 3); }, nothing},
         {kStay, kStay, kExit}},
        {"the arm reaches out, then the grandparent turns the ball onto the moved box",
         {[](Rig& r) {
              // The ball goes to (0, 2) and the box to (-2, 0), which parts them. Turning the rig
              // by 90 degrees swings the ball round to (-2, 0), onto the box, though neither the
              // ball nor the arm is written in that frame.
              moveTo(*r.box, -2);
              r.arm->transform().setLocalPosition({0, 2, 0});
          },
          nothing, [](Rig& r) { r.rig->transform().setRotation(90); }, nothing},
         {kStay, kExit, kNone, kEnter}},
        {"re-parented under another object, which then moves it away",
         {[](Rig& r) { r.ball->transform().setParent(&r.loose->transform()); },
          [](Rig& r) { moveTo(*r.loose, 3); }, nothing},
         {kStay, kStay, kExit}},
        {"the radius grows bit by bit until it reaches a box moved off",
         {[](Rig& r) { moveTo(*r.box, 1.5f); }, [](Rig& r) { r.circle().radius += 0.2f; },
          [](Rig& r) { r.circle().radius += 0.7f; }, nothing},
         {kStay, kExit, kNone, kEnter}},
        {"the offset carries the shape out and back",
         {[](Rig& r) {
              r.circle().offset = {2, 0};
          },
          [](Rig& r) {
              r.circle().offset = {0, 0};
          },
          nothing},
         {kStay, kExit, kEnter}},
        {"written away and back within one frame stays",
         {[](Rig& r) {
              // All four writes cancel out before the next step. An exit raised at the moment of a
              // write, and not at the step, would fail here.
              r.circle().radius = 0.05f;
              moveTo(*r.ball, 4);
              moveTo(*r.ball, 0);
              r.circle().radius = 0.2f;
          },
          nothing},
         {kStay, kStay}},
        {"the layer blocked, then met again",
         {[](Rig& r) { r.ball->setLayer(kBlocked); }, nothing, [](Rig& r) { r.ball->setLayer(0); }, nothing},
         {kStay, kExit, kNone, kEnter}},
        {"the layer blocked while the grandparent is hidden, then shown",
         {[](Rig& r) {
              // Frame 3 gives kNone although the ball is shown over the box again, because the
              // layer written while hidden still blocks it. The enter waits for layer 0, set in
              // frame 4 and seen in frame 5.
              r.rig->setActive(false);
              r.ball->setLayer(kBlocked);
          },
          [](Rig& r) { r.rig->setActive(true); }, nothing, [](Rig& r) { r.ball->setLayer(0); }, nothing},
         {kStay, kExit, kNone, kNone, kEnter}},
        {"enabled while the arm is hidden waits for the arm to show",
         {[](Rig& r) { r.circle().setEnabled(false); },
          [](Rig& r) {
              // The collider's own flag is on again from here, yet frames 3 and 4 stay silent
              // because the arm above it is hidden at both steps.
              r.arm->setActive(false);
              r.circle().setEnabled(true);
          },
          nothing, [](Rig& r) { r.arm->setActive(true); }, nothing},
         {kStay, kExit, kNone, kNone, kEnter}},
        {"moved while hidden is seen where it is once shown",
         {[](Rig& r) { r.ball->setActive(false); },
          [](Rig& r) {
              // Frame 3 must find the ball at 3 and stay silent; a place remembered from before
              // the hiding would give an enter there.
              moveTo(*r.rig, 3);
              r.ball->setActive(true);
          },
          [](Rig& r) { moveTo(*r.rig, 0); }, nothing},
         {kStay, kExit, kNone, kEnter}},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        Rig r(s);
        ASSERT_EQ(s.frame(), kEnter);
        for (size_t i = 0; i < c.actions.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "frame " << i + 1);
            EXPECT_EQ(s.frame([&] { c.actions[i](r); }), c.calls[i]);
        }
    }
}

// Runs a test's reaction the first time its object hears an enter.
class OnFirstEnter : public eng::Component {
  public:
    explicit OnFirstEnter(std::function<void()> reaction) : reaction_(std::move(reaction)) {}
    void onContactEnter(eng::Collider&) override {
        // The stored function is emptied before it runs, so a further enter, even one during the
        // reaction, finds nothing to call. The temporary that exchange returns keeps the running
        // function alive until the call ends.
        if (reaction_) std::exchange(reaction_, nullptr)();
    }

  private:
    std::function<void()> reaction_;
};

TEST(ChangeNotice, AChangeMadeInsideAContactCallIsSeenAtTheNextStep) {
    struct Case {
        const char* name;
        std::function<void(Scene&, Rig&)> reaction;
    };
    const Case cases[] = {
        {"moves itself away", [](Scene&, Rig& r) { moveTo(*r.ball, 3); }},
        {"its grandparent moves away", [](Scene&, Rig& r) { moveTo(*r.rig, 3); }},
        {"its offset carries it away",
         [](Scene&, Rig& r) {
             r.circle().offset = {3, 0};
         }},
        {"moves the box away", [](Scene&, Rig& r) { moveTo(*r.box, -3); }},
        {"blocks the box's layer", [](Scene&, Rig& r) { r.box->setLayer(kBlocked); }},
        {"disables its collider", [](Scene&, Rig& r) { r.circle().setEnabled(false); }},
        {"moves away, then casts a ray",
         [](Scene& s, Rig& r) {
             // The ray runs along x = 0, where the ball just was, before any step has dealt with
             // the move. The query must not use up the change: the exit still has to come in the
             // next frame.
             moveTo(*r.ball, 3);
             s.physics.raycast({0, -5}, {0, 1}, 10, kAll);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        Rig r(s);
        r.ball->addComponent<OnFirstEnter>([&] { c.reaction(s, r); });
        EXPECT_EQ(s.frame(), kEnter);
        EXPECT_EQ(s.frame(), kExit);
        EXPECT_EQ(s.frame(), kNone);
    }
}

TEST(ChangeNotice, ARayCastRightAfterAChangeSeesTheColliderAsItIsNow) {
    struct Case {
        const char* name;
        std::function<void(Rig&)> change;
        float distance; // to the ball along the ray from (0, -5) upwards; 0: the ray misses it
    };
    const Case cases[] = {
        {"the ball moved",
         [](Rig& r) {
             // The ball's lower edge is now at -2 - 0.2 = -2.2, which is 2.8 above the ray's start
             // at -5.
             r.ball->transform().setPosition({0, -2, 0});
         },
         2.8f},
        {"the grandparent moved",
         [](Rig& r) {
             r.rig->transform().setPosition({0, -3, 0});
         },
         1.8f},
        {"the arm scaled",
         [](Rig& r) {
             r.arm->transform().setLocalScale({4, 4, 1});
         },
         4.2f},
        {"the radius grown", [](Rig& r) { r.circle().radius = 1; }, 4},
        {"the layer left the mask", [](Rig& r) { r.ball->setLayer(kBlocked); }, 0},
        {"the arm hidden", [](Rig& r) { r.arm->setActive(false); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        Rig r(s);
        moveTo(*r.box, 5); // out of the way of the ray
        s.frame();
        // The frame before this one lets a step take in the colliders as they were. The change and
        // the cast then share one update with no step between them, so the ray itself has to bring
        // the change in.
        s.frame([&] {
            c.change(r);
            // Mask 1u holds the bit of layer 0 alone, so a ball moved to layer 3 must be missed.
            const auto hit = s.physics.raycast({0, -5}, {0, 1}, 10, 1u);
            if (c.distance == 0) {
                EXPECT_FALSE(hit) << "hit " << hit->collider->gameObject().name();
                return;
            }
            ASSERT_TRUE(hit);
            EXPECT_EQ(&hit->collider->gameObject(), r.ball);
            EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        });
    }
}

} // namespace
