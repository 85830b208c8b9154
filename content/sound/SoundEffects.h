#pragma once
// The game's one-shot effects, each a recipe of the engine's oscillators, filtered noise and
// envelopes. They return raw float buffers; the engine's ClipLibrary fades their edges, normalises
// them and names them after the game's sound table (GameSound.h).
#include "engine/audio/Synth.h"

namespace content::sound {

using Buffer = eng::synth::Buffer;

Buffer cannonThump();          // low sine sweep under a filtered noise burst
Buffer explosion();            // noise behind a falling low-pass, with a rumble and a sub drop
Buffer metallicZing();         // inharmonic partials gliding down, with a bright transient
Buffer hitTick();              // a short pitched tick
Buffer brittleCrunch();        // a shower of band-passed noise grains over a soft thud
Buffer coinChime(int variant); // variant 0, 1 or 2: different rising note pairs and triads
Buffer crateOpen();            // wooden clack, metal latch, lid knock
Buffer softClick();
Buffer loseJingle(); // four falling notes, the last held with vibrato
Buffer waveAlert();  // three rising notes

} // namespace content::sound
