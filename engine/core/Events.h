#pragma once
// Pointer events as components receive them.
#include "engine/core/Points.h"

namespace eng {

// Which pointer acts: the mouse, or a touching finger by its number, 0 up to kMaxFingers - 1.
using PointerId = int;
inline constexpr PointerId kMousePointer = -1;
inline constexpr int kMaxFingers = 10;

struct PointerEvent {
    ScreenPoint screen;       // window pixels, origin at the top left
    ReferencePoint reference; // the same point in the canvas's pixels, origin at the bottom left
    PointerId pointer = kMousePointer;
};

} // namespace eng
