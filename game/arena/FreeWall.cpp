/*
 * Moves the far end, then turns the wall, then refits it, so the box and line are measured from
 * where both ends stand in the same frame.
 */
#include "game/arena/FreeWall.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/arena/WallFit.h"

namespace game {

namespace {
constexpr float kDirectionAngles[4] = {90, 0, -90, 180};
constexpr float kFramesPerSecond = 60;
} // namespace

const float* FreeWall::DirectionAngle(int direction) {
    // The pointer leads into the static table and stays valid; null makes update leave the angle
    // as it is.
    return direction >= 0 && direction < 4 ? &kDirectionAngles[direction] : nullptr;
}

void FreeWall::awake() {
    takeWallParts(*this);
}

void FreeWall::update() {
    if (pos2) pos2->transform().setLocalPosition({wallLength, 0, 0});
    if (wallRotateAble) {
        // Speed 1 over a frame of 0.02 s turns 1.2 degrees.
        const float step = wallRotateSpeed * world().time().deltaTime() * kFramesPerSecond;
        if (wallRotateMode == 2) transform().setRotation(transform().rotation() + step);
        if (wallRotateMode == 1) transform().setRotation(transform().rotation() - step);
    } else if (const float* angle = DirectionAngle(wallDirection)) {
        transform().setRotation(*angle);
    }
    fitWall(wallPartsOf(*this));
}

} // namespace game
