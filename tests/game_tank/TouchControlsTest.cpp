/*
 * Checks how touch input drives and aims the tank. TouchPanelA and TouchPanelB pass pointer events
 * to a TouchController, which keeps the press in force and, on each frame, either turns the turret
 * toward the finger or moves the tank toward it through PlayerController. Most tests place a
 * pointer with fingerAt, call a panel or the controller directly and then step frames, since a
 * press has no effect on the tank until a frame runs. A release ends the press and, after a short
 * aiming press, fires at once.
 */
#include "engine/core/Events.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/tank/TouchController.h"
#include "game/tank/TouchPanelA.h"
#include "game/tank/TouchPanelB.h"
#include "tests/game_tank/TankScene.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

namespace {

using tanktest::TankScene;

// Difference of two angles in degrees, the short way round.
float angleBetween(float a, float b) {
    // Handles the wrap at 360: 359.9995 and 0 differ by 359.9995 the long way, which becomes
    // 0.0005.
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180 ? 360 - d : d;
}

class TouchControlsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The controls are built inside the scene builder so that the marker handle is set before
        // the creation calls. The player is left unset on purpose, as the controller has to find
        // it.
        scene.load([this](eng::World& w, tanktest::Tank&) {
            eng::GameObject& controls = w.create("TouchControls");
            tc = &controls.addComponent<game::TouchController>();
            eng::GameObject& marker = w.create("AimTarget", &controls.transform());
            marker.transform().setLocalPosition({1, 1, 0});
            tc->temp = marker.handle();
            panelA = &w.create("PanelA", &controls.transform()).addComponent<game::TouchPanelA>();
            panelB = &w.create("PanelB", &controls.transform()).addComponent<game::TouchPanelB>();
        });
        scene.step();
    }

    game::PlayerController& pc() { return *scene.tank.controller; }
    eng::Transform& turret() { return *scene.tank.turret; }
    float tankX() { return scene.tank.root->transform().position().x; }
    // Moves with the tank, so a finger placed relative to it keeps its world point when the tank
    // drives on.
    eng::Vec3 pivot() { return turret().position(); }
    // Puts the pointer (the mouse unless a finger is named) over a world point.
    void fingerAt(eng::Vec3 world, eng::PointerId pointer = eng::kMousePointer) {
        // Input works in screen positions, so the world point goes through the main camera. This
        // only moves the pointer; it presses nothing.
        const eng::Vec3 s = eng::Camera::main(scene.world())->worldToScreen(world);
        scene.engine.input().pointerMove({s.x, s.y}, pointer);
    }

    TankScene scene;
    game::TouchController* tc = nullptr;
    game::TouchPanelA* panelA = nullptr;
    game::TouchPanelB* panelB = nullptr;
    eng::PointerEvent ev{};
};

TEST_F(TouchControlsTest, FindsTheTankByTagAndFreesTheMarker) {
    EXPECT_EQ(tc->player.get(), &pc());
    // The marker starts as a child of the controls and must end up without a parent but at the
    // same world position, so that it can follow the finger on its own.
    EXPECT_EQ(tc->temp->transform().parent(), nullptr);
    EXPECT_EQ(tc->temp->transform().position(), (eng::Vec3{1, 1, 0}));
    EXPECT_EQ(panelA->tc.get(), tc);
    EXPECT_EQ(panelB->tc.get(), tc);
}

struct TapCase {
    // A frame is 1/60 s, so 12 frames are 0.2 s and still count as a tap, while 13 are about 0.217
    // s and do not. A tap takes the AP stock from 60 to 59.
    int framesHeld;
    bool fires;
};

void PrintTo(const TapCase& c, std::ostream* os) {
    *os << c.framesHeld << " frames";
}

class TapLength : public TouchControlsTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapLength, ReleaseWithinAFifthOfASecondFires) {
    pc().Button_LoadBullet(1);
    fingerAt(pivot() + eng::Vec3{0, 2, 0});
    panelA->onPointerDown(ev);
    scene.step(GetParam().framesHeld);
    panelA->onPointerUp(ev);
    EXPECT_EQ(eng::log::count("開火！"), GetParam().fires ? 1 : 0);
    EXPECT_EQ(pc().bulletAP, GetParam().fires ? 59 : 60);
}

INSTANTIATE_TEST_SUITE_P(Frames, TapLength,
                         ::testing::Values(TapCase{0, true}, TapCase{1, true}, TapCase{12, true},
                                           TapCase{13, false}, TapCase{60, false}));

// The clock adds up 1/60 s steps, so twelve frames do not always sum to exactly 0.2 s; a press of
// twelve frames must fire whenever it starts, early in a game or late.
TEST_F(TouchControlsTest, TwelveFramePressFiresWheneverItStarts) {
    for (int lateMinutes : {0, 10}) {
        // Ten minutes are 10 x 60 x 60 = 36000 frames; the first pass steps none.
        scene.step(lateMinutes * 60 * 60);
        pc().BulletAmountSet(99, 9, 99, 9);
        pc().Button_LoadBullet(1);
        // Forty presses from a stock of 99 must leave 59, so a single missed tap shows in the
        // total. The gaps of 1 to 7 frames vary the clock value at which each press starts.
        for (int i = 0; i < 40; ++i) {
            tc->LookPressDown();
            scene.step(12);
            tc->LookPressUp();
            scene.step(1 + i % 7);
        }
        EXPECT_EQ(pc().bulletAP, 59) << "at minute " << lateMinutes;
    }
}

TEST_F(TouchControlsTest, TapWithNothingLoadedOnlyLogs) {
    panelA->onPointerDown(ev);
    scene.step();
    panelA->onPointerUp(ev);
    EXPECT_EQ(eng::log::count("開火！"), 1);
    EXPECT_EQ(eng::log::count("未選擇砲彈"), 1);
    EXPECT_EQ(scene.shellCount(), 0u);
}

struct AimCase {
    eng::Vec3 offset; // finger relative to the turret's pivot
    // Degrees counter-clockwise from straight up, so a finger to the left gives 90 and one to the
    // right 270. For (-0.5, 2) it is atan(0.5 / 2), about 14.04.
    float angle;
};

void PrintTo(const AimCase& c, std::ostream* os) {
    *os << "finger at +(" << c.offset.x << ", " << c.offset.y << ")";
}

class AimAngle : public TouchControlsTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(AimAngle, TurretPointsItsBarrelAtTheFinger) {
    fingerAt(pivot() + GetParam().offset);
    panelA->onPointerDown(ev);
    scene.step();
    EXPECT_LT(angleBetween(turret().rotation(), GetParam().angle), 1e-3) << turret().rotation();
    const eng::Vec2 up = turret().up();
    const eng::Vec3 d = GetParam().offset;
    // The cross product is zero when the barrel lies along the line to the finger, but also when
    // it points the opposite way; the angle check above rules that out.
    EXPECT_NEAR(up.x * d.y - up.y * d.x, 0, 1e-4) << "barrel not on the line to the finger";
}

INSTANTIATE_TEST_SUITE_P(Offsets, AimAngle,
                         ::testing::Values(AimCase{{1, 0, 0}, 270}, AimCase{{0, 1, 0}, 0},
                                           AimCase{{-1, 0, 0}, 90}, AimCase{{1, 1, 0}, 315},
                                           AimCase{{-1, 1, 0}, 45}, AimCase{{1, -1, 0}, 225},
                                           AimCase{{0, -1, 0}, 180}, AimCase{{-0.5f, 2, 0}, 14.036243f}));

TEST_F(TouchControlsTest, AimIsNotLimitedAndRunsWhilePaused) {
    scene.setTimeScale(0);
    // The finger is atan(0.5 / 2) = 14.04 degrees above the horizontal on the right, so the turret
    // must reach 284.04. The turn buttons would stop at 289, and time scale 0 must not hold the
    // aim back.
    fingerAt(pivot() + eng::Vec3{2, 0.5f, 0});
    tc->LookPressDown();
    scene.step();
    EXPECT_LT(angleBetween(turret().rotation(), 270 + 14.036243f), 1e-3);
    EXPECT_EQ(tc->temp->transform().position(), (pivot() + eng::Vec3{2, 0.5f, 0}));
}

TEST_F(TouchControlsTest, FingerOnThePivotLeavesTheTurretAsItIs) {
    turret().setLocalRotation(40);
    // The direction from pivot to finger has no length here and so no angle; the turret must keep
    // its 40 degrees rather than jump to some default.
    fingerAt(pivot());
    tc->LookPressDown();
    scene.step();
    EXPECT_FLOAT_EQ(turret().localRotation(), 40);
}

TEST_F(TouchControlsTest, DrivingPanelDrivesTowardTheFinger) {
    fingerAt({1.5f, 0, 0});
    panelB->onPointerDown(ev);
    scene.step(3);
    EXPECT_NEAR(tankX(), 0.15f, 1e-5);
    // Moving the finger to the other side of the tank reverses the drive without a new press:
    // three steps right reach 0.15 and one step left gives 0.10.
    fingerAt({-1.5f, 0, 0});
    scene.step(1);
    EXPECT_NEAR(tankX(), 0.10f, 1e-5);
}

TEST_F(TouchControlsTest, FingerExactlyAtTheTankStepsLeftThenTrembles) {
    // An equal x counts as left, so the first frame goes to -0.05. The finger is then to the right
    // of the tank, and the next frame steps back to 0.
    fingerAt({0, 3, 0});
    tc->MovePressDown();
    scene.step();
    EXPECT_FLOAT_EQ(tankX(), -0.05f);
    scene.step();
    EXPECT_NEAR(tankX(), 0, 1e-6);
}

TEST_F(TouchControlsTest, DrivingWhilePausedMovesByNothing) {
    scene.setTimeScale(0);
    fingerAt({1.5f, 0, 0});
    tc->MovePressDown();
    scene.step(5);
    EXPECT_FLOAT_EQ(tankX(), 0);
}

TEST_F(TouchControlsTest, LastPanelPressedSetsTheTypeAndEitherReleaseEndsBoth) {
    turret().setLocalRotation(10);
    fingerAt(pivot() + eng::Vec3{1, 0, 0});
    panelA->onPointerDown(ev);
    // The second press replaces the first, so the frame drives by 0.05 and leaves the turret at 10
    // although panel A is still down. Releasing A then stops the driving that B began.
    panelB->onPointerDown(ev);
    scene.step();
    EXPECT_FLOAT_EQ(turret().localRotation(), 10) << "driving must not aim";
    EXPECT_NEAR(tankX(), 0.05f, 1e-6);

    panelA->onPointerUp(ev);
    scene.step(3);
    EXPECT_NEAR(tankX(), 0.05f, 1e-6);
    EXPECT_FLOAT_EQ(turret().localRotation(), 10);
}

TEST_F(TouchControlsTest, ThePressInForceFollowsTheFingerThatMadeIt) {
    fingerAt({1.5f, 0, 0});
    fingerAt({-1.5f, 0, 0}, 3);
    // Three pointers are in place: the mouse to the right, finger 3 to the left and finger 4 level
    // with the pivot. Driving to -0.10 does not change the height of finger 4, so aiming at it
    // still gives 90.
    fingerAt(pivot() + eng::Vec3{-1, 0, 0}, 4);
    panelB->onPointerDown({{}, {}, 3});
    scene.step(2);
    EXPECT_NEAR(tankX(), -0.10f, 1e-5) << "drove toward another pointer than the pressing finger";

    panelA->onPointerDown({{}, {}, 4});
    scene.step();
    EXPECT_LT(angleBetween(turret().rotation(), 90), 1e-3);
    panelA->onPointerUp({{}, {}, 4});
    fingerAt(pivot() + eng::Vec3{0, 1, 0}, 4);
    // This call names no pointer, so the controller has to remember finger 4. Following the mouse
    // instead would turn the barrel to the right.
    tc->LookPressRein();
    scene.step();
    EXPECT_LT(angleBetween(turret().rotation(), 0), 1e-3) << "resuming the aim keeps its finger";
}

TEST_F(TouchControlsTest, PointerExitChangesNothing) {
    fingerAt({1.5f, 0, 0});
    panelB->onPointerDown(ev);
    // Sliding off a panel must not end the press: two more frames still drive 2 x 0.05 = 0.10.
    // Only the pointer going up stops the tank.
    panelB->onPointerExit(ev);
    panelA->onPointerExit(ev);
    scene.step(2);
    EXPECT_NEAR(tankX(), 0.10f, 1e-6);
    panelB->onPointerUp(ev);
    scene.step(2);
    EXPECT_NEAR(tankX(), 0.10f, 1e-6);
}

TEST_F(TouchControlsTest, ReinResumesAimingWithoutStartingANewTap) {
    pc().Button_LoadBullet(1);
    tc->LookPressDown();
    scene.step(30);
    tc->LookPressUp();
    scene.step(30);
    fingerAt(pivot() + eng::Vec3{-1, 0, 0});
    // If resuming started a new tap, the release one frame later would fire and leave 59.
    tc->LookPressRein();
    scene.step();
    EXPECT_LT(angleBetween(turret().rotation(), 90), 1e-3);
    tc->LookPressUp();
    EXPECT_EQ(pc().bulletAP, 60) << "the window counts from the last release, 31 frames ago";
}

TEST_F(TouchControlsTest, ReinSoonAfterAReleaseCountsTheTapFromThatRelease) {
    pc().Button_LoadBullet(1);
    tc->LookPressDown();
    scene.step(30);
    tc->LookPressUp();
    tc->LookPressRein();
    // Five frames after the release are about 0.083 s, inside the 0.2 s window, so the second
    // release fires. Counted from the original press it would be 35 frames and too long.
    scene.step(5);
    tc->LookPressUp();
    EXPECT_EQ(pc().bulletAP, 59);
}

// The panels as the player meets them: full-screen pointer areas on a canvas, the pointer going
// down and up through the user interface.
TEST(TouchPanelsOnACanvas, PointerDownAimsAndAShortTapFires) {
    tanktest::TankScene scene;
    game::TouchPanelA* panel = nullptr;
    scene.load([&](eng::World& w, tanktest::Tank&) {
        eng::GameObject& canvas = w.create("Canvas");
        canvas.addComponent<eng::Canvas>();
        // The controller sits on the canvas itself, because the panel is expected to find it on
        // its parent.
        canvas.addComponent<game::TouchController>().temp = w.create("AimTarget").handle();
        eng::GameObject& area = w.create("AimPanel", &canvas.transform());
        area.transform().setLocalPosition({360, 640, 0});
        area.addComponent<eng::Image>().size = {720, 1280};
        panel = &area.addComponent<game::TouchPanelA>();
    });
    scene.step();
    scene.tank.controller->Button_LoadBullet(1);

    const eng::Vec3 finger = scene.tank.turret->position() + eng::Vec3{1, 0, 0};
    const eng::Vec3 s = eng::Camera::main(scene.world())->worldToScreen(finger);
    scene.engine.input().pointerDown({s.x, s.y});
    scene.step(2);
    EXPECT_LT(angleBetween(scene.tank.turret->rotation(), 270), 1e-3) << scene.tank.turret->rotation();
    scene.engine.input().pointerUp({s.x, s.y});
    // The release goes through the user interface here, so a frame is stepped before the stock is
    // read, unlike in the tests that call the panel directly.
    scene.step();
    EXPECT_EQ(scene.tank.controller->bulletAP, 59);
    EXPECT_EQ(panel->tc.get(),
              panel->gameObject().transform().parent()->gameObject().getComponent<game::TouchController>());
}

} // namespace
