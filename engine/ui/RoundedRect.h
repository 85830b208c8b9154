#pragma once
// Plain UI panels: a filled rectangle with rounded corners, drawn as triangles with a one-pixel
// feathered rim so the edges stay smooth without a texture.
#include "engine/ui/UiRect.h"

#include <SDL.h>

namespace eng {

// radius in screen points (clamped to half the shorter side); windowHeight flips to SDL's top-left
// origin. Returns false when SDL refused the geometry.
bool fillRoundedRect(SDL_Renderer* renderer, const UiRect& rect, float radius, SDL_Color color,
                     float windowHeight);

} // namespace eng
