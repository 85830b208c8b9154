#pragma once
// The one seeded random source of a run. Same seed, same draws, on every machine: the generator
// and the mapping to ranges are our own, not the standard library's implementation-defined ones.
#include <cstdint>

namespace eng {

class Random {
  public:
    explicit Random(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed);

    // Uniform integer with lo <= n < hiExclusive; returns lo when the range is empty.
    int range(int lo, int hiExclusive);
    // Uniform real with lo <= r <= hi (both ends reachable).
    float range(float lo, float hi);

    uint64_t next();

  private:
    uint64_t state_[4]{};
};

} // namespace eng
