#pragma once
// One entry of a sprite table: a name, the texture size in pixels and the function that paints it.
// The engine's own table holds plain shapes; a program hands its art to SpriteLibrary::addRecipes.
// Painting must depend on nothing but the canvas: the library keeps one painting per painter and
// size for the whole process.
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

// "circle", "ring", "panel", "button_round": white shapes for any tint, in every SpriteLibrary.
std::span<const Recipe> shapeRecipes();

} // namespace eng::art
