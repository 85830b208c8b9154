#pragma once
// The families the game's sprite table is made of, one art file each; GameArt.cpp joins them.
#include "engine/render/art/Recipe.h"

#include <span>

namespace content::art {

std::span<const eng::art::Recipe>
fieldRecipes(); // blocks, shields, marks, grass, walls, lose line, background
std::span<const eng::art::Recipe> tankRecipes();     // the tank's parts and its four shells
std::span<const eng::art::Recipe> effectRecipes();   // blasts, sparks, smoke
std::span<const eng::art::Recipe> iconRecipes();     // user-interface icons
std::span<const eng::art::Recipe> menuIconRecipes(); // the menu's icons

} // namespace content::art
