// A panel that an Animator slides in and out catches the pointer where it comes to rest, not where
// it is passing: a box sliding shut over the fire button must not take the taps meant for it.
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "tests/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace {
using namespace ui_test;
using eng::Vec2;
using eng::Vec3;

// Slides a box that carries its own button across a fire button, and taps in the middle of the
// motion. Where the box is drawn and where it catches the pointer are checked apart: drawnOver
// reads the picture's rectangle, while taps and hitTest show who gets the pointer. The frames
// method moves the animation on, and tap sends a press and a release in two scene frames.
constexpr Vec3 kClosed{360, -140, 0};
constexpr Vec3 kOpen{360, 520, 0};
constexpr Vec2 kFire{360, 130};

// Starts with the box open. The click callbacks keep this, so the fixture is built in place in
// each test and not copied.
struct BoxOverAButton {
    BoxOverAButton() {
        auto& fire = scene.image("Fire", kFire, {140, 140}).addComponent<eng::Button>();
        fire.onClick.push_back([this] { ++fireClicks; });
        box = &scene.image("Box", {kOpen.x, kOpen.y}, {700, 230});
        auto& choice =
            scene.image("Choice", {0, 0}, {150, 150}, &box->transform()).addComponent<eng::Button>();
        choice.onClick.push_back([this] { ++choiceClicks; });
        animator = &box->addComponent<eng::Animator>();
        eng::Animator::BoolMotion open;
        open.parameter = "isOpen";
        open.offPosition = kClosed;
        open.onPosition = kOpen;
        open.seconds = 0.2f;
        // The motion is copied into the list, so its fields have to be filled in before this.
        animator->boolMotions.push_back(open);
        animator->setBool("isOpen", true);
        // Runs the starts and one update with isOpen set, before a test changes it.
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            scene.world.runStarts();
            scene.world.runUpdates();
            scene.world.time().advance();
        }
    }
    bool drawnOver(Vec2 at) const { return eng::UiRect::of(*box->getComponent<eng::Image>()).contains(at); }
    void tap(Vec2 at) {
        scene.frame({down(at)});
        scene.frame({up(at)});
    }

    UiScene scene;
    eng::GameObject* box = nullptr;
    eng::Animator* animator = nullptr;
    int fireClicks = 0, choiceClicks = 0;
};

TEST(SlidingPanel, TapsOnWhatAClosingPanelUncoversReachIt) {
    for (int framesAfterClosing = 0; framesAfterClosing <= 12; ++framesAfterClosing) {
        // A new scene for each count: 0 taps straight after the switch, before the animator has
        // had an update, and larger counts tap further along the slide.
        BoxOverAButton s;
        s.animator->setBool("isOpen", false);
        s.frames(framesAfterClosing);
        s.tap(kFire);
        EXPECT_EQ(s.fireClicks, 1) << framesAfterClosing << " frames after the box began to close";
        EXPECT_EQ(s.choiceClicks, 0);
    }
}

TEST(SlidingPanel, TheBoxReallyPassesOverTheButtonOnItsWayOut) {
    BoxOverAButton s;
    s.animator->setBool("isOpen", false);
    bool passedOver = false;
    for (int f = 0; f < 12; ++f) {
        s.frames(1);
        // The box covers the button for only part of the way, so one hit in any frame is enough.
        passedOver |= s.drawnOver(kFire);
    }
    EXPECT_TRUE(passedOver) << "the case above would test nothing";
}

TEST(SlidingPanel, AnOpeningPanelTakesTapsOnlyWhereItWillRest) {
    BoxOverAButton s;
    s.animator->setBool("isOpen", false);
    // Lets the 0.2 second motion finish, so the box sets out from its closed place.
    s.frames(20);
    s.animator->setBool("isOpen", true);
    s.frames(3);
    ASSERT_FALSE(s.drawnOver({kOpen.x, kOpen.y})) << "still on its way in";
    // The tap lands on Choice although the box is not drawn here yet, and the next tap reaches
    // Fire.
    s.tap({kOpen.x, kOpen.y});
    EXPECT_EQ(s.choiceClicks, 1);
    s.tap(kFire);
    EXPECT_EQ(s.fireClicks, 1);
}

TEST(SlidingPanel, AtRestThePanelCatchesThePointerWhereItIs) {
    BoxOverAButton s;
    s.scene.ui.layout();
    EXPECT_EQ(s.scene.ui.hitTest(s.scene.screen({kOpen.x, kOpen.y}))->name(), "Choice");
    s.animator->setBool("isOpen", false);
    s.frames(20);
    // With no motion running, the box catches the pointer where its transform is, not at the
    // animator's last target.
    s.box->transform().setLocalPosition({360, 130, 0}); // the game may move it between motions
    EXPECT_EQ(s.scene.ui.hitTest(s.scene.screen(kFire))->name(), "Choice");
}

} // namespace
