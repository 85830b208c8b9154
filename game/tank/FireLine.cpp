/*
 * Works out the bend and the end of the aiming line afresh in each update, in stages that
 * overwrite each other. A ray from A toward B gives the bend if it hits, and the length left over
 * is laid along the mirrored heading. Without a hit the fixed points take over, and a free wall
 * then collapses the second segment. The two line renderers are written last, once both points are
 * final.
 */
#include "game/tank/FireLine.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "engine/runtime/Services.h"
#include "game/contracts/Contracts.h"

#include <cmath>

namespace game {

namespace {
constexpr float kReach = 8.0f;

void moveMarker(const eng::ObjectHandle& marker, eng::Vec3 p) {
    if (marker) marker->transform().setPosition(p);
}
} // namespace

void FireLine::update() {
    if (!transformA || !transformB || !transformC) return;
    const eng::Vec3 a = transformA->transform().position();
    const eng::Vec3 b = transformB->transform().position();
    angleVect2 = {b.x - a.x, b.y - a.y};

    const std::optional<eng::PhysicsSystem::RayHit> hit =
        eng::physics(world()).raycast(a.xy(), angleVect2, kReach, layers::kAimRayMask);

    // B stands in for the bend until a hit replaces it, so the distances below are defined either
    // way.
    eng::Vec3 p1 = b;
    if (hit) {
        p1 = {hit->point.x, hit->point.y, 0};
        moveMarker(pos1, p1);
    }
    distanceAB = eng::Vec3::distance(a, p1);
    // A wall 3 units away leaves 5 units for the second segment.
    distanceBC = kReach - distanceAB;

    // The mirrored heading moves in whole degrees, as the game has always drawn it.
    const float theta = transformB->transform().rotation();
    // With the barrel at 30 degrees, leaning left, this gives 60, and the offset points along
    // (0.5, 0.87), up and to the right. At 330 it gives 240, and the negated sine in the second
    // branch turns the offset up and to the left.
    angleReflect = std::floor(std::fabs(90 - theta)) * eng::kDegToRad;
    if (theta >= 0 && theta < 90)
        angleVect2 = eng::Vec2{std::cos(angleReflect), std::sin(angleReflect)} * distanceBC;
    else if (theta >= 270 && theta <= 360)
        angleVect2 = eng::Vec2{std::cos(angleReflect), -std::sin(angleReflect)} * distanceBC;

    eng::Vec3 p2;
    if (hit) {
        p2 = p1 + eng::Vec3{angleVect2.x, angleVect2.y, 0};
        moveMarker(pos2, p2);
    } else {
        p1 = transformB->transform().position();
        moveMarker(pos1, p1);
        p2 = transformC->transform().position();
        moveMarker(pos2, p2);
    }

    static const eng::Name freeWall = eng::Name::of(tags::kFreeWall);
    // Comes after the mirrored end is set, because it has to override it: both points land on the
    // hit and the second segment has no length.
    if (hit && hit->collider && hit->collider->gameObject().compareTag(freeWall)) {
        p1 = p2 = {hit->point.x, hit->point.y, 0};
        moveMarker(pos1, p1);
        moveMarker(pos2, p2);
    }

    if (lineRendererA) {
        lineRendererA->setPosition(0, a);
        lineRendererA->setPosition(1, p1);
    }
    if (lineRendererB) {
        lineRendererB->setPosition(0, p1);
        lineRendererB->setPosition(1, p2);
    }
}

} // namespace game
