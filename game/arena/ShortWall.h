#pragma once
// A wall that stands still while its length swings between two bounds at wallTransformSpeed world
// units a second (its sign ignored; 0 keeps the wall as placed). It fits its box trigger and line
// once at start and again each frame it moves (see WallFit.h).
//
// Each frame places "pos2" at the length as it stood before this frame's change, so "pos2", the box
// and the line show the previous frame's length. The length may pass a bound by one frame's
// change; the next frame sets it to the bound exactly and reverses the direction.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"

namespace game {

class ShortWall : public eng::Component {
  public:
    eng::Ref<eng::LineRenderer> lineRenderer; // found at creation on "Wall_LineRenderer"
    eng::ObjectHandle pos1;                   // found at creation
    eng::ObjectHandle pos2;                   // found at creation
    eng::Ref<eng::BoxCollider> col;           // the wall's own box trigger, found at creation
    float wallLengthBase = 2;                 // current length
    float wallLengthTransformLow = 2;         // shortest
    float wallLengthTransformHige = 2;        // longest
    float wallTransformSpeed = 0;             // world units a second
    bool wallGrowing = true;

    void awake() override;
    void start() override;
    void update() override;
};

} // namespace game
