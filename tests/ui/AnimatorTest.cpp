// The animator's bool and trigger motions, run in real frames while the game is paused.
#include "engine/ui/Animator.h"
#include "tests/ui/UiTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {
using namespace ui_test;
using eng::Vec3;

// Tests put an image with an Animator into a UiScene, set a bool or fire a trigger, then step
// frames and look at where the object stands. Nothing moves until frames() runs, since it alone
// starts components, updates them and advances the clock. The first frame snaps the panel to the
// current value of its bool, so a test that wants to see a motion spends one frame before changing
// the bool.
constexpr Vec3 kOff{360, -200, 0};
constexpr Vec3 kOn{360, 640, 0};

// The panel keeps pointers into the scene and its arrival callback keeps this, so it must stay
// where it was built and the scene must outlive it.
struct AnimatedPanel {
    explicit AnimatedPanel(UiScene& scene) : object(scene.image("Menu", {0, 0}, {400, 300})) {
        // Image and label start with different alphas, 0.5 and 0.8, so the tests can tell a fade
        // that scales each one's own alpha from one that overwrites it with onAlpha.
        object.getComponent<eng::Image>()->color.a = 0.5f;
        auto& label = scene.world.create("Title", &object.transform()).addComponent<eng::Text>();
        label.color.a = 0.8f;
        title = &label;
        animator = &object.addComponent<eng::Animator>();
        eng::Animator::BoolMotion m;
        m.parameter = "Show";
        m.offPosition = kOff;
        m.onPosition = kOn;
        m.offAlpha = 0;
        m.onAlpha = 1;
        m.seconds = 0.25f; // 15 frames
        m.onArrive = [this] { ++arrivals; };
        animator->boolMotions.push_back(m);
        animator->triggerMotions.push_back({"Shake", {20, 0, 0}, 0.1f});
        scene.world.time().setTimeScale(0); // menus move while the game is paused
    }
    eng::GameObject& object;
    eng::Text* title = nullptr;
    eng::Animator* animator = nullptr;
    int arrivals = 0;
};

// Time advances after the updates, so a value set between two calls is first seen by the next
// call's first update.
void frames(UiScene& scene, int n) {
    for (int i = 0; i < n; ++i) {
        scene.world.runStarts();
        scene.world.runUpdates();
        scene.world.time().advance();
    }
}

TEST(Animator, BoolMotionReachesOnPositionAndArrivesOnce) {
    UiScene scene;
    AnimatedPanel p(scene);
    frames(scene, 1);
    EXPECT_EQ(p.object.transform().localPosition(), kOff);
    EXPECT_FLOAT_EQ(p.title->color.a, 0);

    p.animator->setBool("Show", true);
    // 7 of the 15 frames is just under half the time, yet y must already be past 220, the midpoint
    // of -200 and 640.
    frames(scene, 7);
    const Vec3 halfway = p.object.transform().localPosition();
    EXPECT_GT(halfway.y, (kOff.y + kOn.y) / 2) << "eases out: most of the way in the first half";
    EXPECT_LT(halfway.y, kOn.y);
    EXPECT_EQ(p.arrivals, 0);

    frames(scene, 8);
    EXPECT_EQ(p.object.transform().localPosition(), kOn);
    EXPECT_FLOAT_EQ(p.title->color.a, 0.8f);
    EXPECT_FLOAT_EQ(p.object.getComponent<eng::Image>()->color.a, 0.5f);
    EXPECT_EQ(p.arrivals, 1);
    // Neither resting at the on position nor setting the bool to the value it already has may
    // count as another arrival.
    frames(scene, 30);
    p.animator->setBool("Show", true);
    frames(scene, 5);
    EXPECT_EQ(p.arrivals, 1);
}

TEST(Animator, ReversedHalfWayGoesBackWithoutArriving) {
    UiScene scene;
    AnimatedPanel p(scene);
    frames(scene, 1);
    p.animator->setBool("Show", true);
    frames(scene, 5);
    const float reached = p.object.transform().localPosition().y;
    p.animator->setBool("Show", false);
    frames(scene, 1);
    EXPECT_LT(p.object.transform().localPosition().y, reached) << "turns back from where it was";
    EXPECT_GT(p.object.transform().localPosition().y, kOff.y);
    // 20 frames outlast the whole 15-frame motion, so the panel is back at rest; reaching the off
    // position does not call onArrive.
    frames(scene, 20);
    EXPECT_EQ(p.object.transform().localPosition(), kOff);
    EXPECT_FLOAT_EQ(p.title->color.a, 0);
    EXPECT_EQ(p.arrivals, 0);
    EXPECT_FALSE(p.animator->getBool("Show"));
}

TEST(Animator, StartSnapsToTheCurrentValueWithoutAnArrival) {
    UiScene scene;
    AnimatedPanel p(scene);
    // Set before the first frame, so the start finds the bool already true and places the panel
    // there with no motion to finish.
    p.animator->setBool("Show", true);
    frames(scene, 1);
    EXPECT_EQ(p.object.transform().localPosition(), kOn);
    EXPECT_FLOAT_EQ(p.title->color.a, 0.8f);
    frames(scene, 30);
    EXPECT_EQ(p.arrivals, 0);
}

TEST(Animator, TriggerKicksAndEasesBackToRest) {
    UiScene scene;
    AnimatedPanel p(scene);
    p.animator->setBool("Show", true);
    frames(scene, 1);
    p.animator->setTrigger("Shake");
    frames(scene, 1);
    const float kicked = p.object.transform().localPosition().x;
    // The kick is 20 to the right and lasts 0.1 s, 6 frames; one frame in, more than half of it
    // must still show.
    EXPECT_GT(kicked, kOn.x + 10);
    frames(scene, 3);
    EXPECT_LT(p.object.transform().localPosition().x, kicked);
    frames(scene, 10);
    EXPECT_EQ(p.object.transform().localPosition(), kOn);
}

TEST(Animator, TriggerOnAnObjectWithoutPositionMotionReturnsToWhereTheGamePutIt) {
    UiScene scene;
    eng::GameObject& o = scene.image("Coin", {100, 100}, {50, 50});
    auto& a = o.addComponent<eng::Animator>();
    a.triggerMotions.push_back({"Bump", {0, 30, 0}, 0.1f});
    frames(scene, 1);
    // The move comes after the animator has started, so a rest position remembered from the start
    // would wrongly send the coin back to (100, 100).
    o.transform().setLocalPosition({200, 300, 0});
    frames(scene, 1);
    EXPECT_EQ(o.transform().localPosition(), (Vec3{200, 300, 0})) << "at rest, the animator leaves it alone";
    a.setTrigger("Bump");
    frames(scene, 2);
    EXPECT_GT(o.transform().localPosition().y, 300);
    frames(scene, 10);
    EXPECT_EQ(o.transform().localPosition(), (Vec3{200, 300, 0}));
}

} // namespace
