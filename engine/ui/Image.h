#pragma once
// A flat UI picture: a sprite of the sprite library (or a plain rounded panel when empty) tinted by
// color, filling its rectangle.
#include "engine/ui/Graphic.h"

#include <string>

namespace eng {

class Image final : public Graphic {
  public:
    std::string sprite;
    float cornerRadius = 0; // reference pixels, for plain panels
};

} // namespace eng
