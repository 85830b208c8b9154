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

#include <future>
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

    // Starts synthesising the recipes not met yet, each on a thread of its own where there are
    // threads (see Threads.h), and returns at once, so a program can synthesise its sounds while
    // it opens its window; a later clips() waits only for what is still unfinished.
    void prepare(std::span<const ClipRecipe> recipes);

  private:
    struct Made {
        std::string name;
        synth::Buffer (*make)();
        bool loops;
        std::shared_future<AudioClipRef> clip;
    };
    Made* find(const ClipRecipe& recipe);
    // Adds the recipes not met yet; call with the mutex held.
    void start(std::span<const ClipRecipe> recipes, std::launch oneShots);

    std::mutex mutex_;
    std::vector<Made> made_;
};

} // namespace eng
