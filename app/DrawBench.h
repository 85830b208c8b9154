#pragma once
// The drawn-frame benchmark: the real survive scene brought to one mid-game state from a fixed
// seed and scripted taps (a full field, shells in flight, blasts, the HUD and the ammunition box
// open), then drawn F times over, with the renderer a player gets (SDL's accelerated one) and with
// the software one. Prints one DRAW line per renderer.
#include <cstdint>

namespace app {

struct DrawOptions {
    long frames = 600;
    uint64_t seed = 7;
};

int runDrawBench(const DrawOptions& options);

} // namespace app
