#pragma once
// The game's sound table: every effect and the music loop, each a recipe the engine's
// ClipLibrary synthesises (no sound files). One-shots start and end at silence; the music clip
// ("music_main") loops without a seam.
#include "engine/audio/ClipRecipe.h"

#include <span>

namespace eng {
class World;
}

namespace content::sound {

// Every clip of the game, one entry a name.
std::span<const eng::ClipRecipe> gameClips();

// Adds the game's clips to the world's AudioSystem, which synthesises them (once per process);
// does nothing when the world has no AudioSystem. Called when the game's scenes are registered,
// before any scene looks a clip up by name.
void registerSound(eng::World& world);

// Starts synthesising the game's clips in the background before there is a world, so the work
// runs while the window opens; registerSound then waits only for what is left.
void prepareSound();

} // namespace content::sound
