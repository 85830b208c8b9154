#pragma once
// A colour channel from 0..1 to SDL's 0..255, rounded, out-of-range values clamped.
#include <SDL.h>

#include <algorithm>

namespace eng {

inline Uint8 colourByte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

} // namespace eng
