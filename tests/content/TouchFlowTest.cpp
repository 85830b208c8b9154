// Two-handed play on the real survive scene: a thumb holds a drive or turn control while another
// finger aims or fires, and taps right after choosing a shell reach the fire button.
#include "PlaySession.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "engine/render/Viewport.h"

#include <cmath>
#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

using test::PlaySession;

constexpr float kDriveStep = 0.05f;

float tankX(PlaySession& s) {
    return s.tank().transform().position().x;
}
eng::Transform& turret(PlaySession& s) {
    return *s.tank().transform().find("Conon");
}
eng::Vec2 screenOf(PlaySession& s, eng::Vec3 world) {
    const eng::Vec3 p = eng::Camera::main(s.world())->worldToScreen(world);
    return {p.x, p.y};
}
// Degrees between the barrel and the line from the turret's pivot to the world point.
float aimError(PlaySession& s, eng::Vec3 point) {
    const eng::Vec2 up = turret(s).up();
    const eng::Vec3 d = point - turret(s).position();
    return std::fabs(std::atan2(up.x * d.y - up.y * d.x, up.x * d.x + up.y * d.y)) * eng::kRadToDeg;
}

TEST(TouchFlowTest, AThumbDrivesWhileAnotherFingerAims) {
    PlaySession s;
    s.start();
    const float x0 = tankX(s);
    s.engine->input().pointerDown(s.at("ButtonMR"), 0);
    s.frames(1);
    const eng::Vec3 aimPoint = turret(s).position() + eng::Vec3{-1.5f, 3, 0};
    s.engine->input().pointerDown(screenOf(s, aimPoint), 1);
    s.frames(20);
    EXPECT_NEAR(tankX(s), x0 + 21 * kDriveStep, 1e-4) << "the drive button was let go";
    // The tank may take its drive step after the aim within a frame, so allow that much.
    EXPECT_LT(aimError(s, aimPoint), 1.0f) << "the turret does not follow the aiming finger";

    s.engine->input().pointerUp(screenOf(s, aimPoint), 1);
    s.frames(5);
    EXPECT_NEAR(tankX(s), x0 + 26 * kDriveStep, 1e-4) << "lifting the aiming finger ends the drive";
    EXPECT_EQ(eng::log::count("開火！"), 0) << "a long aim is not a tap";

    s.engine->input().pointerUp(s.at("ButtonMR"), 0);
    s.frames(5);
    EXPECT_NEAR(tankX(s), x0 + 26 * kDriveStep, 1e-4);
}

TEST(TouchFlowTest, AThumbTurnsWhileAnotherFingerFires) {
    PlaySession s;
    s.start();
    s.load(1);
    const float angle0 = turret(s).localRotation();
    s.engine->input().pointerDown(s.at("ButtonRL"), 0);
    s.frames(1);
    for (int i = 0; i < 3; ++i) {
        s.tap("ButtonFire", 1);
        s.frames(3);
    }
    EXPECT_EQ(s.tank().bulletAP, 57);
    EXPECT_EQ(eng::log::count("開火！"), 3);
    EXPECT_FLOAT_EQ(turret(s).localRotation(), angle0 + 16) << "the turn button was let go";

    s.engine->input().pointerUp(s.at("ButtonRL"), 0);
    s.frames(3);
    EXPECT_FLOAT_EQ(turret(s).localRotation(), angle0 + 16);
}

// The two touch panels share one press: the last panel pressed sets it and follows its own finger,
// and releasing either panel ends all pressing.
TEST(TouchFlowTest, ThePanelPressedLastFollowsItsOwnFinger) {
    PlaySession s;
    s.start();
    const eng::Vec2 drive = s.at("DrivePanel");
    const float x0 = tankX(s);
    const eng::Vec2 aimLeft = screenOf(s, turret(s).position() + eng::Vec3{-2, 3, 0});
    s.engine->input().pointerDown(aimLeft, 0);
    s.frames(1);
    const float tankScreenX = screenOf(s, s.tank().transform().position()).x;
    s.engine->input().pointerDown({tankScreenX + 150, drive.y}, 1);
    s.frames(4);
    EXPECT_NEAR(tankX(s), x0 + 4 * kDriveStep, 1e-4) << "driving must follow the driving finger";

    s.engine->input().pointerUp(aimLeft, 0);
    s.frames(4);
    EXPECT_NEAR(tankX(s), x0 + 4 * kDriveStep, 1e-4) << "releasing either panel ends all pressing";
}

// "x y" in an input script's reference pixels (origin top left) for a named object.
std::string scriptPoint(PlaySession& s, std::string_view name) {
    const eng::ReferencePoint r = s.engine->viewport().screenToReference(s.at(name));
    return fmt::format("{} {}", r.x, eng::Viewport::kReferenceHeight - r.y);
}

// The ammunition box slides away over the fire button once a kind is chosen; the fire taps that
// follow close behind must all be fired.
TEST(TouchFlowTest, ScriptedFireTapsRightAfterChoosingAKindAreFired) {
    PlaySession s;
    s.start();
    std::string text;
    long f = s.engine->frame();
    for (int framesAfterChoice : {1, 2, 3, 4, 5}) {
        text += fmt::format("{} pointer-down {}\n{} pointer-up {}\n", f, scriptPoint(s, "ButtonAmmo"), f + 1,
                            scriptPoint(s, "ButtonAmmo"));
        const long chosen = f + 17;
        text += fmt::format("{} pointer-down {} 0\n{} pointer-up {} 0\n", chosen - 1,
                            scriptPoint(s, "Choice1"), chosen, scriptPoint(s, "Choice1"));
        const long fire = chosen + framesAfterChoice;
        text += fmt::format("{} pointer-down {} 1\n{} pointer-up {} 1\n", fire, scriptPoint(s, "ButtonFire"),
                            fire + 1, scriptPoint(s, "ButtonFire"));
        f = fire + 20;
    }
    std::string error;
    const std::optional<eng::InputScript> script = eng::InputScript::parse(text, "taps", error);
    ASSERT_TRUE(script) << error;
    s.engine->setInputScript(&*script);
    s.frames(static_cast<int>(f - s.engine->frame()));
    s.engine->setInputScript(nullptr);
    EXPECT_EQ(eng::log::count("填裝彈藥 type= 1"), 5);
    EXPECT_EQ(eng::log::count("開火！"), 5);
    EXPECT_EQ(s.tank().bulletAP, 55);
}

} // namespace
