/*
 * Keeps one current press, made of its type, its finger and its start time, and turns it into tank
 * commands. The panel calls only record the press or end it; the driving and aiming happen in
 * update, which converts the finger's position to a world point. Firing is the exception: it
 * happens directly in LookPressUp when the press was short.
 */
#include "game/tank/TouchController.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/runtime/Services.h"
#include "game/contracts/Contracts.h"
#include "game/tank/PlayerController.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr double kTapSeconds = 0.2;
// The clock sums 1/60 s steps, so a press of exactly twelve frames can read a hair over 0.2 s.
constexpr double kClockSlack = 1e-6;
} // namespace

void TouchController::findPlayer() {
    if (player) return;
    if (eng::GameObject* tank = world().findWithTag(tags::kPlayer))
        player = tank->getComponent<PlayerController>();
}

void TouchController::awake() {
    findPlayer();
}

void TouchController::start() {
    // Tries again for a tank that awake did not find; a player already set is kept.
    findPlayer();
    if (temp) temp->transform().setParent(nullptr, true);
}

void TouchController::update() {
    if (!isPressing || !temp || !player) return;

    const eng::Vec2 pointer = eng::input(world()).pointerPosition(finger);
    const eng::Camera* camera = eng::mainCamera(world());
    if (!camera) return;
    eng::Vec3 point = camera->screenToWorld({pointer.x, pointer.y, 0});
    eng::Transform& marker = temp->transform();
    marker.setPosition(point);
    // The marker and the aim lie in the plane z = 0, whatever depth the camera returns.
    point.z = 0;
    target = point;
    marker.setPosition(target);

    // There is no dead zone: with the tank at 0 and the finger at 0.02, it steps to 0.05 and then
    // back to 0.
    if (pressType == kDrive) {
        if (marker.position().x > player->transform().position().x)
            player->MoveRight();
        else
            player->MoveLeft();
    }
    if (pressType == kAim) aimAt(marker.position());
}

// Points the turret's up axis at the point. A finger exactly on the turret's pivot gives no
// direction, so the turret keeps the angle it has.
void TouchController::aimAt(eng::Vec3 point) {
    eng::Transform* turret = player->transform().find(children::kTurret);
    if (!turret) return;
    const eng::Vec3 pivot = turret->position();
    const eng::Vec3 d = point - pivot;
    const float length = d.length();
    if (length == 0) return;
    // The clamp keeps rounding from pushing the ratio outside asin's domain. A point up and to the
    // right at 45 degrees gives -45, a lean to the right; its mirror on the left gives 45.
    const float elevation = std::asin(std::clamp(d.y / length, -1.0f, 1.0f)) * eng::kRadToDeg;
    turret->setRotation(pivot.x < point.x ? elevation - 90 : 90 - elevation);
}

void TouchController::LookPressDown(eng::PointerId pressedBy) {
    finger = pressedBy;
    pressType = kAim;
    isPressing = true;
    pressTime = world().time().time();
}

void TouchController::LookPressUp() {
    pressType = kNone;
    isPressing = false;
    const double now = world().time().time();
    if (now - pressTime <= kTapSeconds + kClockSlack && player) player->CannonFire();
    pressTime = now;
}

// Leaves finger and pressTime alone, so the next release is timed from the last recorded press or
// release.
void TouchController::LookPressRein() {
    pressType = kAim;
    isPressing = true;
}

void TouchController::MovePressDown(eng::PointerId pressedBy) {
    finger = pressedBy;
    pressType = kDrive;
    isPressing = true;
}

void TouchController::MovePressUp() {
    pressType = kNone;
    isPressing = false;
}

} // namespace game
