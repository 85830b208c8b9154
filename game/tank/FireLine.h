#pragma once
// The aiming line: shows where a shot from the barrel goes. The first segment runs from the barrel
// to the first wall within 8 units on the aiming layer; the second continues from there along the
// heading mirrored about the vertical, as a shell bounces off a side wall, so that both together
// are 8 units long. A free wall ends the line where it is hit; with no wall in reach the line runs
// along the barrel through the fixed points B and C.
//
// Everything is recomputed each frame from the three barrel points and one ray cast, and nothing
// depends on the time scale, so the line is drawn while the game is paused too. The lines, points
// and markers belong to the scene.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {
class LineRenderer;
}

namespace game {

class FireLine : public eng::Component {
  public:
    eng::Ref<eng::LineRenderer> lineRendererA;
    eng::Ref<eng::LineRenderer> lineRendererB;
    // A starts the line and the ray; A->B is the aim and B's rotation the barrel's angle; C ends
    // the line when no wall is in reach.
    eng::ObjectHandle transformA;
    eng::ObjectHandle transformB;
    eng::ObjectHandle transformC;
    // Working values of the last frame, in world units, radians and world units.
    float distanceAB = 0;
    float distanceBC = 0;
    float angleReflect = 0;
    eng::Vec2 angleVect2{};
    // Markers at the bend and at the end of the line.
    eng::ObjectHandle pos1;
    eng::ObjectHandle pos2;

    void update() override;
};

} // namespace game
