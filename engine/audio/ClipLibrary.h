#pragma once
// Turns clip recipes into clips: runs the generator, fades a one-shot's first and last milliseconds
// so it starts and ends at silence, and normalises the result to a peak of -3 dBFS as mono 16-bit
// samples at 44100 Hz.
//
// shared() is the process's library and every AudioSystem asks it, so a recipe is synthesised once
// per process however many systems (and tests) come and go. A recipe is the same recipe when its
// name, generator and looping all match. Clips are immutable once built; the library keeps them for
// its own lifetime. Safe to call from any thread.
#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipRecipe.h"

#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace eng {

class ClipLibrary {
  public:
    ClipLibrary() = default;
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;
    static ClipLibrary& shared();

    // The clips of the recipes, in their order. Recipes met for the first time are synthesised now,
    // the loops (most of the work) on their own threads while the one-shots render on this one.
    std::vector<AudioClipRef> clips(std::span<const ClipRecipe> recipes);

  private:
    struct Made {
        std::string name;
        synth::Buffer (*make)();
        bool loops;
        AudioClipRef clip;
    };
    Made* find(const ClipRecipe& recipe);

    std::mutex mutex_;
    std::vector<Made> made_;
};

} // namespace eng
