#pragma once
// The game's background loop, written as data: a chord per bar, rhythm patterns that pick chord
// tones, drum grids and a melody, rendered by a handful of chiptune instruments. Notes that ring
// past the end of the loop wrap round into its start, so the loop has no seam.
#include "engine/audio/Synth.h"

namespace content::sound {

using Buffer = eng::synth::Buffer;

Buffer mainTheme(); // A minor, 105 BPM, 12 bars: bass, arpeggio, lead, drums

} // namespace content::sound
