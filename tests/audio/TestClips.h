#pragma once
// The audio suites' own little sound table, since the engine has no sounds of its own: plain sines,
// a one-shot of about the length of a real effect, a very short one and a loop of whole cycles.
#include "engine/audio/ClipRecipe.h"
#include "engine/audio/Synth.h"

#include <cmath>

namespace test {

inline eng::synth::Buffer sineFor(float seconds, float hz) {
    eng::synth::Buffer b(static_cast<size_t>(eng::synth::samplesFor(seconds)));
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = std::sin(2 * eng::synth::kPi * hz * eng::synth::secondsAt(static_cast<int>(i)));
    return b;
}
inline eng::synth::Buffer tone() {
    return sineFor(0.4f, 440);
}
inline eng::synth::Buffer blip() {
    return sineFor(0.05f, 1000);
}
inline eng::synth::Buffer hum() {
    return sineFor(0.5f, 110);
}

inline constexpr eng::ClipRecipe kClips[] = {
    {"tone", tone, false}, {"blip", blip, false}, {"hum", hum, true}};

} // namespace test
