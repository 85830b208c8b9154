/*
 * Binds clip names to the functions that synthesise them, and passes that one table both to the
 * shared clip library, for an early start, and to a world's audio system.
 */
#include "content/sound/GameSound.h"

#include "content/sound/Music.h"
#include "content/sound/SoundEffects.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/World.h"

namespace content::sound {
namespace {

// The last field marks a loop, true for the music alone. The lambdas fix coinChime's variant,
// since a recipe's function takes no arguments.
constexpr eng::ClipRecipe kClips[] = {
    {"fire", cannonThump, false},
    {"blast", explosion, false},
    {"pierce", metallicZing, false},
    {"hit", hitTick, false},
    {"block_break", brittleCrunch, false},
    {"pickup1", [] { return coinChime(0); }, false},
    {"pickup2", [] { return coinChime(1); }, false},
    {"pickup3", [] { return coinChime(2); }, false},
    {"ammo_box", crateOpen, false},
    {"button", softClick, false},
    {"lose", loseJingle, false},
    {"wave", waveAlert, false},
    {"music_main", mainTheme, true},
};

} // namespace

std::span<const eng::ClipRecipe> gameClips() {
    return kClips;
}

void registerSound(eng::World& world) {
    if (auto* audio = world.service<eng::AudioSystem>()) audio->addClips(kClips);
}

void prepareSound() {
    eng::ClipLibrary::shared().prepare(kClips);
}

} // namespace content::sound
