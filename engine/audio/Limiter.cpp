/*
 * Raises each interleaved frame by the inverse of the headroom and lowers it by one gain shared by
 * its channels, which keeps the balance between them. The reduction carries over between calls, so
 * consecutive buffers of a stream go through one limiter in order.
 */
#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace eng {

namespace {
constexpr float kFullScale = 32768.0f;
}

Limiter::Limiter(float headroom, float ceiling, float releaseSeconds, int sampleRate)
    : makeup_(1.0f / headroom), ceiling_(ceiling),
      recovery_(1.0f - std::exp(-1.0f / (releaseSeconds * static_cast<float>(sampleRate)))) {}

void Limiter::process(std::span<int16_t> samples, int channels) {
    const size_t width = static_cast<size_t>(std::max(channels, 1));
    // Rounding may lift a sample by one step: the ceiling holds in whole samples too.
    const float most = std::floor(ceiling_ * kFullScale);
    for (size_t frame = 0; frame + width <= samples.size(); frame += width) {
        int peak = 0;
        for (size_t c = 0; c < width; ++c)
            peak = std::max(peak, std::abs(static_cast<int>(samples[frame + c])));
        const float level = static_cast<float>(peak) * makeup_ / kFullScale;
        // With headroom 0.25 and ceiling 0.9, a peak of 16384 gives level 2, so allowed is 0.45,
        // gain 1.8 and the output 29491.
        const float allowed = level > ceiling_ ? ceiling_ / level : 1.0f;
        reduction_ = std::min(reduction_ + (1.0f - reduction_) * recovery_, allowed);
        const float gain = makeup_ * reduction_;
        for (size_t c = 0; c < width; ++c) {
            const float out = std::round(static_cast<float>(samples[frame + c]) * gain);
            samples[frame + c] = static_cast<int16_t>(std::clamp(out, -most, most));
        }
    }
}

} // namespace eng
