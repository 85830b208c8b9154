#pragma once
// Pointer events as components receive them.
#include "engine/core/Math.h"

namespace eng {

struct PointerEvent {
    Vec2 screen;    // window pixels, origin at the top left
    Vec2 reference; // the same point in the canvas's 720 x 1280 reference pixels
};

} // namespace eng
