/*
 * Finishes synthesised float buffers: one step ramps the ends to silence in place, the other
 * scales to a chosen peak and returns 16-bit samples.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cassert>

namespace eng::synth {

void fadeEdges(Buffer& buffer, float inSeconds, float outSeconds) {
    const size_t n = buffer.size();
    // Ramps longer than the buffer are cut to its length; where the two overlap, both factors
    // apply.
    const size_t in = std::min(n, static_cast<size_t>(samplesFor(inSeconds)));
    const size_t out = std::min(n, static_cast<size_t>(samplesFor(outSeconds)));
    for (size_t i = 0; i < in; ++i)
        buffer[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t i = 0; i < out; ++i)
        buffer[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

std::vector<int16_t> normalise(const Buffer& buffer, float peakDb) {
    float peak = 0;
    for (float s : buffer) {
        assert(std::isfinite(s));
        peak = std::max(peak, std::fabs(s));
    }
    const float target = 32767.0f * std::pow(10.0f, peakDb / 20.0f);
    // A silent or empty buffer has no peak to divide by, so its gain is 0.
    const float gain = peak > 0 ? target / peak : 0.0f;
    std::vector<int16_t> out(buffer.size());
    for (size_t i = 0; i < buffer.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(buffer[i] * gain));
    return out;
}

} // namespace eng::synth
