#pragma once
// Pointer events as components receive them.
#include "engine/core/Math.h"

namespace eng {

// Which pointer acts: the mouse, or a touching finger by its number, 0 up to kMaxFingers - 1.
using PointerId = int;
inline constexpr PointerId kMousePointer = -1;
inline constexpr int kMaxFingers = 10;

struct PointerEvent {
    Vec2 screen;    // window pixels, origin at the top left
    Vec2 reference; // the same point in the canvas's 720 x 1280 reference pixels
    PointerId pointer = kMousePointer;
};

} // namespace eng
