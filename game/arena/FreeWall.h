#pragma once
// A wall of fixed length: it stands in one of four fixed directions, or turns steadily about its
// first end point "pos1". Every frame it places "pos2" wallLength along its own x axis, applies
// its direction or its turn, and refits its box trigger and line (see WallFit.h). It does nothing
// at start, so its first fit is on its first frame.
//
// Turning is a rate per second (wallRotateSpeed x 60 degrees a second) times the frame time, so it
// is the same at any frame rate and stops while the game is paused. How shells, strikes and the
// aiming line react is decided by the wall object's tag, not here.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"

namespace game {

class FreeWall : public eng::Component {
  public:
    eng::Ref<eng::LineRenderer> lineRenderer; // found at creation on "Wall_LineRenderer"
    eng::ObjectHandle pos1;                   // found at creation
    eng::ObjectHandle pos2;                   // found at creation
    eng::Ref<eng::BoxCollider> col;           // the wall's own box trigger, found at creation
    float wallLength = 5;
    int wallDirection = 0; // 0 up (90°), 1 right (0°), 2 down (-90°), 3 left (180°)
    bool wallRotateAble = false;
    int wallRotateMode = 1;    // 1 clockwise, 2 counter-clockwise, anything else keeps still
    float wallRotateSpeed = 1; // degrees per frame at 60 frames a second

    // The fixed angle of a direction, or none for a value outside 0 to 3.
    static const float* DirectionAngle(int direction);

    void awake() override;
    void update() override;
};

} // namespace game
