#pragma once
// What images and labels share: a rectangle of size reference pixels centred on the object's
// position (scaled with it), a colour, and whether the rectangle catches the pointer.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Graphic : public Component {
  public:
    Vec2 size{100, 100};
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
};

} // namespace eng
