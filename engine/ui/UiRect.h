#pragma once
// The screen rectangle a Graphic covers: centred on its object's world position, its size times the
// object's world scale, turned with the object's world rotation. Screen points: window pixels,
// origin bottom left, y up (the canvas makes a UI object's world position a screen point).
#include "engine/core/Math.h"

#include <SDL.h>

namespace eng {

class Graphic;

struct UiRect {
    Vec2 center;
    Vec2 size;          // screen points, never negative
    float rotation = 0; // degrees, counter-clockwise

    static UiRect of(const Graphic& graphic);
    bool contains(Vec2 screen) const;
    // The corner of the unturned rectangle at fraction (fx, fy) of its size from the bottom left,
    // turned about the centre: (0, 0) bottom left, (1, 1) top right.
    Vec2 point(float fx, float fy) const;
};

// SDL draws with the origin at the top left.
inline SDL_FPoint toSdl(Vec2 screen, float windowHeight) {
    return {screen.x, windowHeight - screen.y};
}

} // namespace eng
