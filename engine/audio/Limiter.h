#pragma once
// The last stage of the mix. Sounds are mixed at a fraction of their level (the headroom), so that
// many overlapping at once still fit in 16 bits; the limiter brings the sum back up by the inverse
// of that fraction and turns it down, at once, whenever a peak would pass the ceiling, then lets it
// recover over the release time. The output never passes the ceiling, so it never clips.
#include <cstdint>
#include <span>

namespace eng {

class Limiter {
  public:
    // headroom: the fraction of its level each sound is mixed at (0 < headroom <= 1).
    // ceiling: the highest output peak, as a fraction of full scale.
    Limiter(float headroom, float ceiling, float releaseSeconds, int sampleRate);

    // Interleaved 16-bit frames of `channels` samples, changed in place.
    void process(std::span<int16_t> samples, int channels);
    // The gain reduction in force, 1 when the limiter is not holding anything down.
    float reduction() const { return reduction_; }

  private:
    float makeup_;
    float ceiling_;
    float recovery_; // the part of the gap to 1 won back each frame
    float reduction_ = 1;
};

} // namespace eng
