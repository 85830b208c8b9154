#pragma once
// One entry of a sound table: a clip's name and the function that synthesises it. The engine has
// no sounds of its own; a program hands its table to AudioSystem::addClips. A generator must depend
// on nothing but its own code: the ClipLibrary keeps one synthesis of each recipe for the whole
// process.
#include "engine/audio/Synth.h"

#include <string_view>

namespace eng {

struct ClipRecipe {
    std::string_view name;
    synth::Buffer (*make)(); // float samples at synth::kRate, at any level: the library normalises them
    // A loop's ends meet each other, not silence, so only one-shots have their edges faded.
    bool loops;
};

} // namespace eng
