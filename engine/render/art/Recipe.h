#pragma once
// One entry of the sprite table: a name, the texture size in pixels and the function that paints
// it. Each art file contributes the recipes of one family; SpriteLibrary bakes them all at start-up.
//
// Sprites meant to be coloured by their renderer's tint are painted in white and greys only, so the
// tint multiplies into them; the rest carry their own colours.
#include "engine/render/art/Canvas.h"

#include <span>
#include <string_view>

namespace eng::art {

struct Recipe {
    std::string_view name;
    int width, height;
    void (*paint)(Canvas&);
};

std::span<const Recipe> shapeRecipes();  // discs, rings, panels, buttons, the background
std::span<const Recipe> fieldRecipes();  // blocks, shields, marks, grass, walls, the lose line
std::span<const Recipe> tankRecipes();   // the tank's parts and its four shells
std::span<const Recipe> effectRecipes(); // blasts, sparks, smoke
std::span<const Recipe> iconRecipes();   // user-interface icons

} // namespace eng::art
