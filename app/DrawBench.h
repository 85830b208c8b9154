#pragma once
// The drawn-frame benchmark: the real survive scene brought to one mid-game state from a fixed
// seed and scripted taps (a full field, shells in flight, blasts, the HUD and the ammunition box
// open), then drawn F times over, with the renderer a player gets (SDL's accelerated one) and with
// the software one, each as fast as it draws. Prints two DRAW lines per renderer: sprites batched,
// as a player sees them, then one call a sprite.
#include <cstdint>

namespace app {

struct DrawOptions {
    long frames = 600;
    uint64_t seed = 7;
};

int runDrawBench(const DrawOptions& options);

} // namespace app
