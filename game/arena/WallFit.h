#pragma once
// What both wall kinds share: the parts of a wall object, found by child name, and the fit that
// makes the box trigger and the drawn line cover the segment from "pos1" to "pos2".
//
// A wall object carries its own box trigger and the children "Wall_LineRenderer" (the line),
// "pos1" (at the wall's origin, the pivot) and "pos2" (the far end, on the wall's local x axis).
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"

namespace eng {
class Component;
}

namespace game {

struct WallParts {
    eng::Ref<eng::LineRenderer> lineRenderer;
    eng::ObjectHandle pos1;
    eng::ObjectHandle pos2;
    eng::Ref<eng::BoxCollider> col;
};

// Looks the parts up on the wall that owns the component; a missing part is named in the log and
// left empty, and the fit then skips it.
WallParts findWallParts(const eng::Component& wall);

// The thickness of every wall's box trigger, in the wall's own units.
inline constexpr float kWallThickness = 0.2f;

// Box size (D, 0.2) and offset (D / 2, 0), with D the plane distance from pos1 to pos2; the line
// runs between their world positions.
void fitWall(const WallParts& parts);

// Both wall kinds keep their parts in fields of their own names; these move them in and out.
template <class Wall> void takeWallParts(Wall& wall) {
    const WallParts parts = findWallParts(wall);
    wall.lineRenderer = parts.lineRenderer;
    wall.pos1 = parts.pos1;
    wall.pos2 = parts.pos2;
    wall.col = parts.col;
}
template <class Wall> WallParts wallPartsOf(const Wall& wall) {
    return {wall.lineRenderer, wall.pos1, wall.pos2, wall.col};
}

} // namespace game
