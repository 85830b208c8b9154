#pragma once
// The game's sprites: the field, the tank and its shells, the effects and the icons, painted by
// the engine's canvas tools. The engine's plain shapes (circle, ring, panel, button_round) come
// with every sprite library and are not repeated here.
#include "engine/render/art/Recipe.h"

#include <span>

namespace eng {
class World;
}

namespace content::art {

// Every recipe of the game's art, one entry a name.
std::span<const eng::art::Recipe> gameRecipes();

// Adds the game's art to the sprite library of the world's renderer; does nothing when the world
// has no renderer (nothing is drawn). Called when the game's scenes are registered.
void registerArt(eng::World& world);

} // namespace content::art
