// Enter, stay and exit across frames: paths through a box, changes that start or end a contact
// without a move, the ways a collider leaves, slots reused by new objects, several colliders.
#include "tests/physics/PhysicsTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {
using physics_test::Calls;
using physics_test::Place;
using physics_test::Scene;
using physics_test::Shape;

// One pair's two calls, a's first. Where a frame is compared unsorted, this also checks who hears
// first.
Calls both(const std::string& a, const char* kind, const std::string& b) {
    return {a + " " + kind + " " + b, b + " " + kind + " " + a};
}
// x is taken by value, so constants such as kStay are left unchanged. y's calls follow x's, which
// states a delivery order wherever the frame is compared unsorted.
Calls operator+(Calls x, const Calls& y) {
    x.insert(x.end(), y.begin(), y.end());
    return x;
}
const Calls kNone{};
const Calls kEnter = both("box", "enter", "ball");
const Calls kStay = both("box", "stay", "ball");
const Calls kExit = both("box", "exit", "ball");

struct PathCase {
    const char* name;
    Shape box;
    Shape ball;
    std::vector<eng::Vec2> path;
    std::vector<Calls> calls;
};

// The positions lie on either side of the reach. For the slow circle that is 0.5 + 0.2 = 0.7, so
// 0.8 is out and 0.4 is in. The capsule is 2 long with its caps and has radius 0.2. At (0.65,
// -1.45) its upper cap's centre is 0.15 from the box's corner in both x and y, or 0.21 in all, so
// it misses although the bounding boxes overlap. At y -1.35 the distance is 0.16 and it enters.
TEST(ContactEvents, EnterOnceStayEveryFrameExitOnce) {
    const PathCase cases[] = {
        {"slow circle through a box",
         Shape::box(1, 1),
         Shape::circle(0.2f),
         {{-2, 0}, {-0.8f, 0}, {-0.4f, 0}, {0, 0}, {0.4f, 0}, {0.8f, 0}, {2, 0}},
         {kNone, kNone, kEnter, kStay, kStay, kExit, kNone}},
        {"fast circle across a box",
         Shape::box(1, 1),
         Shape::circle(0.2f),
         {{-3, 0}, {0, 0}, {3, 0}},
         {kNone, kEnter, kExit}},
        {"shell at 0.2 per frame through a block",
         Shape::box(0.4f, 0.4f),
         Shape::circle(0.1f),
         {{0, -0.6f}, {0, -0.4f}, {0, -0.2f}, {0, 0}, {0, 0.2f}, {0, 0.4f}, {0, 0.6f}},
         {kNone, kNone, kEnter, kStay, kStay, kExit, kNone}},
        {"capsule sliding past a box's corner",
         Shape::box(1, 1),
         Shape::capsule(0.4f, 2),
         {{1.5f, -2}, {0.65f, -1.45f}, {0.65f, -1.35f}, {0.65f, 0}, {0.65f, 1.35f}, {0.65f, 1.45f}},
         {kNone, kNone, kEnter, kStay, kStay, kExit}},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        s.spawn("box", c.box);
        eng::GameObject& ball = s.spawn("ball", c.ball, {c.path[0]});
        for (size_t i = 0; i < c.path.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "frame " << i);
            // Written before the frame starts, so the step of this same frame sees it and calls[i]
            // belongs to path[i].
            ball.transform().setPosition({c.path[i].x, c.path[i].y, 0});
            EXPECT_EQ(s.frame(), c.calls[i]);
        }
    }
}

eng::CircleCollider& circleOf(eng::GameObject& o) {
    return *o.getComponent<eng::CircleCollider>();
}

// The first frame after setup must deliver before. The change is then made between frames, not
// during updates, so the very next frame must deliver after.
struct ChangeCase {
    const char* name;
    std::function<void(Scene&)> setup; // makes "box" and "ball"
    std::function<void(Scene&)> change;
    Calls before, after;
};

eng::GameObject& byName(Scene& s, const char* name) {
    return *s.world.find(name);
}

// At x 1 the default ball's near edge is at 0.9, clear of the box's side at 0.5. At x 0.5 its
// centre lies on that side and the two touch.
void boxAndBall(Scene& s, eng::Vec2 ballAt, float radius = 0.1f) {
    s.spawn("box", Shape::box(1, 1));
    s.spawn("ball", Shape::circle(radius), {ballAt});
}

TEST(ContactEvents, ShapeTransformAndLayerChangesAreSeenWithoutAMove) {
    const ChangeCase cases[] = {
        {"circle grows into a box",
         [](Scene& s) {
             boxAndBall(s, {1, 0});
         },
         [](Scene& s) { circleOf(byName(s, "ball")).radius = 0.6f; }, kNone, kEnter},
        {"circle shrinks away",
         [](Scene& s) {
             boxAndBall(s, {1, 0}, 0.6f);
         },
         [](Scene& s) { circleOf(byName(s, "ball")).radius = 0.3f; }, kEnter, kExit},
        {"box grows to reach",
         [](Scene& s) {
             boxAndBall(s, {1, 0});
         },
         [](Scene& s) {
             // Half of 1.9 is 0.95, past the ball's near edge at 0.9.
             byName(s, "box").getComponent<eng::BoxCollider>()->size = {1.9f, 1};
         },
         kNone, kEnter},
        {"offset carries the shape over",
         [](Scene& s) {
             boxAndBall(s, {1, 0});
         },
         [](Scene& s) {
             circleOf(byName(s, "ball")).offset = {-0.5f, 0};
         },
         kNone, kEnter},
        {"turning a box brings its corner in",
         [](Scene& s) {
             // Half a side is 1, short of the ball's near edge at 1.35. Turned by 45 degrees, the
             // box points a corner along x that reaches about 1.41.
             s.spawn("box", Shape::box(2, 2));
             s.spawn("ball", Shape::circle(0.1f), {{1.45f, 0}});
         },
         [](Scene& s) { byName(s, "box").transform().setRotation(45); }, kNone, kEnter},
        {"capsule lengthens to reach",
         [](Scene& s) {
             // With length equal to width the capsule is a disc of radius 0.1 that ends at x 0.9.
             // It is turned to lie along x, so a length of 1.2 reaches 0.6 to each side and brings
             // its end to 0.4.
             s.spawn("box", Shape::box(1, 1));
             s.spawn("ball", Shape::capsule(0.2f, 0.2f), {{1, 0}, 90});
         },
         [](Scene& s) {
             byName(s, "ball").getComponent<eng::CapsuleCollider>()->size = {0.2f, 1.2f};
         },
         kNone, kEnter},
        {"moving the parent carries a child collider",
         [](Scene& s) {
             s.spawn("box", Shape::box(1, 1));
             eng::GameObject& rig = s.world.create("rig");
             rig.transform().setPosition({1, 0, 0});
             s.spawn("ball", Shape::circle(0.1f), {}, 0, &rig.transform());
         },
         [](Scene& s) {
             byName(s, "rig").transform().setPosition({0.5f, 0, 0});
         },
         kNone, kEnter},
        {"scaling the parent grows a child circle",
         [](Scene& s) {
             s.spawn("box", Shape::box(1, 1));
             eng::GameObject& rig = s.world.create("rig");
             rig.transform().setPosition({1, 0, 0});
             s.spawn("ball", Shape::circle(0.1f), {}, 0, &rig.transform());
         },
         [](Scene& s) {
             // The ball sits at the rig's origin, so the scale leaves it at x 1 and turns its
             // radius into 0.1 * 6 = 0.6, which reaches x 0.4.
             byName(s, "rig").transform().setLocalScale({6, 6, 1});
         },
         kNone, kEnter},
        {"nothing changes: the pair stays",
         [](Scene& s) {
             boxAndBall(s, {0.5f, 0});
         },
         [](Scene&) {}, kEnter, kStay},
        {"a move that keeps touching stays",
         [](Scene& s) {
             boxAndBall(s, {0.5f, 0});
         },
         [](Scene& s) {
             byName(s, "ball").transform().setPosition({0.55f, 0.05f, 0});
         },
         kEnter, kStay},
        {"moving onto a blocked layer leaves",
         [](Scene& s) {
             s.physics.setLayersMeet(0, 3, false);
             boxAndBall(s, {0.5f, 0});
         },
         [](Scene& s) { byName(s, "ball").setLayer(3); }, kEnter, kExit},
        {"blocking two layers parts a still pair",
         [](Scene& s) {
             // The layers are blocked below as (2, 1) while box and ball are on 1 and 2, so the
             // rule must hold in either order.
             s.spawn("box", Shape::box(1, 1), {}, 1);
             s.spawn("ball", Shape::circle(0.1f), {{0.5f, 0}}, 2);
         },
         [](Scene& s) { s.physics.setLayersMeet(2, 1, false); }, kEnter, kExit},
        {"unblocking two layers joins a still pair",
         [](Scene& s) {
             s.physics.setLayersMeet(1, 2, false);
             s.spawn("box", Shape::box(1, 1), {}, 1);
             s.spawn("ball", Shape::circle(0.1f), {{0.5f, 0}}, 2);
         },
         [](Scene& s) { s.physics.setLayersMeet(1, 2, true); }, kNone, kEnter},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        c.setup(s);
        EXPECT_EQ(s.frame(), c.before);
        c.change(s);
        EXPECT_EQ(s.frame(), c.after);
    }
}

// Each frame's action runs during that frame's updates, as a game component's would.
struct LeaveCase {
    const char* name;
    std::vector<std::function<void(Scene&)>> actions;
    std::vector<Calls> calls;
};

// The actions capture the three pointers by reference, and each case points them at its own cast
// before any action runs. The step comes before the action, so the frame of the change still
// delivers kStay. Hiding or disabling is reported to both sides at the next step, while a
// destroyed object's exit joins the same frame and goes to the survivor alone.
TEST(ContactEvents, LeavingByDestroyHideOrDisableEndsThePair) {
    // Hidden objects are not found by name, so the actions reach the cast through these.
    eng::GameObject* box = nullptr;
    eng::GameObject* rig = nullptr;
    eng::GameObject* ball = nullptr;
    auto nothing = [](Scene&) {};
    const LeaveCase cases[] = {
        {"destroyed: the survivor hears at the end of that frame",
         {[&](Scene& s) { s.world.destroy(*ball); }, nothing},
         {kStay + Calls{"box exit ball"}, kNone}},
        {"destroyed with its parent",
         {[&](Scene& s) { s.world.destroy(*rig); }, nothing},
         {kStay + Calls{"box exit ball"}, kNone}},
        {"the other side destroyed",
         {[&](Scene& s) { s.world.destroy(*box); }, nothing},
         {kStay + Calls{"ball exit box"}, kNone}},
        {"hidden: both hear at the next step, and enter again when shown",
         {[&](Scene&) { ball->setActive(false); }, nothing, [&](Scene&) { ball->setActive(true); }, nothing},
         {kStay, kExit, kNone, kEnter}},
        {"parent hidden",
         {[&](Scene&) { rig->setActive(false); }, nothing, [&](Scene&) { rig->setActive(true); }, nothing},
         {kStay, kExit, kNone, kEnter}},
        {"collider disabled, then enabled",
         {[&](Scene&) { circleOf(*ball).setEnabled(false); }, nothing,
          [&](Scene&) { circleOf(*ball).setEnabled(true); }, nothing},
         {kStay, kExit, kNone, kEnter}},
        {"hidden and shown within one frame stays",
         {[&](Scene&) {
              // No step falls between the two writes, so the pair must not be broken and made
              // again.
              ball->setActive(false);
              ball->setActive(true);
          },
          nothing},
         {kStay, kStay}},
        {"a disabled component still hears",
         {[&](Scene&) { ball->getComponent<physics_test::Recorder>()->setEnabled(false); }, nothing},
         {kStay, kStay}},
        {"destroyed and replaced in one frame: exit, then enter",
         {[&](Scene& s) {
              // The new ball has the old one's name, so the strings cannot tell the two apart. The
              // exit followed by an enter, in place of a stay, shows that the pair was not carried
              // over.
              s.world.destroy(*ball);
              s.spawn("ball", Shape::circle(0.3f), {{0.5f, 0}});
          },
          nothing},
         {kStay + Calls{"box exit ball"}, kEnter}},
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        box = &s.spawn("box", Shape::box(1, 1));
        rig = &s.world.create("rig");
        ball = &s.spawn("ball", Shape::circle(0.3f), {{0.5f, 0}}, 0, &rig->transform());
        ASSERT_EQ(s.frame(), kEnter);
        for (size_t i = 0; i < c.actions.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "frame " << i + 1);
            EXPECT_EQ(s.frame([&] { c.actions[i](s); }), c.calls[i]);
        }
    }
}

TEST(ContactEvents, AReusedSlotReadsAsExitThenEnterNeverStay) {
    Scene s;
    s.spawn("box", Shape::box(1, 1));
    eng::GameObject& first = s.spawn("ball", Shape::circle(0.3f), {{0.5f, 0}});
    const eng::ObjectId firstId = first.id();
    ASSERT_EQ(s.frame(), kEnter);
    EXPECT_EQ(s.frame([&] { s.world.destroy(first); }), kStay + Calls{"box exit ball"});
    eng::ObjectId secondId;
    // Spawned the frame after the destroy, when the slot can be taken again, but after this
    // frame's step, so nothing is heard until the next one.
    EXPECT_EQ(s.frame([&] { secondId = s.spawn("ball", Shape::circle(0.3f), {{0.5f, 0}}).id(); }), kNone);
    // If the slot were not reused, the rest would pass without testing anything new. With the
    // index equal, the generation is what tells the two objects apart.
    ASSERT_EQ(secondId.index, firstId.index) << "the new object should take the freed slot";
    ASSERT_NE(secondId.generation, firstId.generation);
    EXPECT_EQ(s.frame(), kEnter);
    EXPECT_EQ(s.frame(), kStay);
}

TEST(ContactEvents, CollidersOnOneObjectNeverTouchEachOtherButEachMakesItsOwnPairs) {
    Scene s;
    eng::GameObject& twin = s.spawn("twin", Shape::box(1, 1));
    physics_test::addCollider(twin, Shape::circle(0.6f));
    EXPECT_EQ(s.frame(), kNone);
    EXPECT_EQ(s.physics.contactCount(), 0u);

    // The ball's near edge is at 0.55 - 0.1 = 0.45, inside both the box's side at 0.5 and the
    // circle's edge at 0.6. Each collider makes its own pair, and since calls name objects, the
    // same two lines are expected twice.
    s.spawn("ball", Shape::circle(0.1f), {{0.55f, 0}});
    EXPECT_EQ(s.frame(), both("twin", "enter", "ball") + both("twin", "enter", "ball"));
    EXPECT_EQ(s.physics.contactCount(), 2u);
    EXPECT_EQ(s.physics.colliderCount(), 3u);

    // Moving out of the box but not the circle ends one of the two pairs.
    twin.getComponent<eng::BoxCollider>()->size = {0.2f, 0.2f};
    // The box now ends at 0.1, short of the ball at 0.45, while the circle still reaches it. The
    // list is not sorted, so the exit has to be delivered before the stay.
    EXPECT_EQ(s.frame(), both("twin", "exit", "ball") + both("twin", "stay", "ball"));
    EXPECT_EQ(s.physics.contactCount(), 1u);
}

} // namespace

// Colliders with no pairs leave beside ones with many, one pair loses both sides at once, and the
// pairs that remain keep staying and still end when their own sides go.
TEST(ContactEvents, DeparturesEndExactlyThePairsOfTheCollidersThatLeave) {
    Scene s;
    // Many pairs are reported in one step here. Sorting leaves their order out of this test but
    // still catches a missing or repeated call.
    auto sorted = [](Calls calls) {
        std::sort(calls.begin(), calls.end());
        return calls;
    };
    // The blast reaches 1 in every direction, so it touches a, whose near side is at 0.85, and b
    // and c, whose near sides are 0.7 away. These three do not touch one another.
    eng::GameObject& blast = s.spawn("blast", Shape::circle(1));
    eng::GameObject& a = s.spawn("a", Shape::box(0.2f, 0.2f), {{0.95f, 0}});
    eng::GameObject& b = s.spawn("b", Shape::box(0.2f, 0.2f), {{0, 0.8f}});
    s.spawn("c", Shape::box(0.2f, 0.2f), {{-0.8f, 0}});
    eng::GameObject& far1 = s.spawn("far1", Shape::box(0.2f, 0.2f), {{9, 9}});
    eng::GameObject& far2 = s.spawn("far2", Shape::box(0.2f, 0.2f), {{-9, 9}});
    eng::GameObject& one = s.spawn("one", Shape::box(1, 1), {{20, 0}});
    eng::GameObject& two = s.spawn("two", Shape::box(1, 1), {{20.5f, 0}});
    // The pairs that outlive b. The frame in which b is destroyed still has its last stay, which
    // is added there by hand.
    const Calls stays = both("blast", "stay", "a") + both("blast", "stay", "c") + both("one", "stay", "two");
    EXPECT_EQ(sorted(s.frame()), sorted(both("blast", "enter", "a") + both("blast", "enter", "b") +
                                        both("blast", "enter", "c") + both("one", "enter", "two")));
    EXPECT_EQ(sorted(s.frame([&] {
                  s.world.destroy(far1);
                  s.world.destroy(b);
              })),
              sorted(stays + both("blast", "stay", "b") + Calls{"blast exit b"}));
    EXPECT_EQ(sorted(s.frame([&] { s.world.destroy(far2); })), sorted(stays));
    // Both sides of this pair go in the same frame, so nobody is left to hear an exit; the stay
    // from that frame's step is its last call.
    EXPECT_EQ(sorted(s.frame([&] {
                  s.world.destroy(one);
                  s.world.destroy(two);
              })),
              sorted(stays));
    EXPECT_EQ(sorted(s.frame()), sorted(both("blast", "stay", "a") + both("blast", "stay", "c")));
    // d spans 1.02 to 1.22, clear of the blast's edge at 1 but over a, which ends at 1.05. It is
    // spawned between frames, so the next step already pairs it with a, before the blast is
    // destroyed in that frame's updates.
    s.spawn("d", Shape::box(0.2f, 0.2f), {{1.12f, 0}});
    EXPECT_EQ(sorted(s.frame([&] { s.world.destroy(blast); })),
              sorted(both("blast", "stay", "a") + both("blast", "stay", "c") + both("a", "enter", "d") +
                     Calls{"a exit blast", "c exit blast"}));
    // The pair of a and the blast ended a frame ago, so d is the one neighbour left to hear that a
    // is gone.
    EXPECT_EQ(sorted(s.frame([&] { s.world.destroy(a); })),
              sorted(both("a", "stay", "d") + Calls{"d exit a"}));
    EXPECT_EQ(s.frame(), kNone);
}
