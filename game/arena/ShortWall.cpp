/*
 * Runs a length back and forth between two bounds, with wallGrowing holding the direction, and
 * refits the wall after each change.
 */
#include "game/arena/ShortWall.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/arena/WallFit.h"

#include <cmath>

namespace game {

void ShortWall::awake() {
    takeWallParts(*this);
}

void ShortWall::start() {
    fitWall(wallPartsOf(*this));
}

void ShortWall::update() {
    // Speed 0 skips both the move of pos2 and the fit, so the last fit stands.
    if (wallTransformSpeed == 0) return;
    if (pos2) pos2->transform().setLocalPosition({wallLengthBase, 0, 0});
    const float s = std::fabs(wallTransformSpeed);
    wallTransformSpeed = s;
    const float change = s * world().time().deltaTime();
    if (wallGrowing) {
        if (wallLengthBase < wallLengthTransformHige) {
            // With bounds 2 and 3 and a change of 0.3, the length goes 2.9, 3.2, 3, then 2.7.
            wallLengthBase += change;
        } else {
            wallGrowing = false;
            wallLengthBase = wallLengthTransformHige;
        }
    } else {
        if (wallLengthBase > wallLengthTransformLow) {
            wallLengthBase -= change;
        } else {
            wallGrowing = true;
            wallLengthBase = wallLengthTransformLow;
        }
    }
    fitWall(wallPartsOf(*this));
}

} // namespace game
