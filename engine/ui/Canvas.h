#pragma once
// The root of the user interface. Objects under a Canvas are laid out in reference pixels
// (720 x 1280, origin bottom left, y up) relative to the canvas object; the UI system places and
// scales the canvas object every frame so that its children's world positions are screen points.
// So a child moved to Camera::worldToScreen(p) appears over the world point p.
#include "engine/core/Component.h"

namespace eng {

class Canvas final : public Component {
  public:
    static constexpr bool kTracked = true;
    int sortingOrder = 0; // canvases draw over the world, lower first
};

} // namespace eng
