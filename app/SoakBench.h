#pragma once
// The field-soak benchmark: K blocks on a fixed rectangle, a shell every sixth frame, blasts and
// piercing strikes alternating, destroyed blocks replaced at once, all on the real engine and the
// real game components, headless. Prints one SOAK line.
#include <cstdint>

namespace app {

struct SoakOptions {
    int blocks = 100;
    long frames = 6000;
    uint64_t seed = 7;
};

int runSoakBench(const SoakOptions& options);

} // namespace app
