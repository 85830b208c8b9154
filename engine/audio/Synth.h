#pragma once
// Building blocks for the clips the ClipLibrary synthesises: oscillators, a noise source, simple
// filters and envelopes, all working on float samples at 44100 Hz, and the step that turns a float
// buffer into a normalised 16-bit clip. Everything is deterministic so a clip is the same on every
// run and every machine.
#include <cmath>
#include <cstdint>
#include <vector>

namespace eng::synth {

constexpr int kRate = 44100;
constexpr float kPi = 3.14159265f;
using Buffer = std::vector<float>;

inline int samplesFor(float seconds) { return static_cast<int>(std::lround(seconds * kRate)); }
inline float secondsAt(int sample) { return static_cast<float>(sample) / kRate; }
inline float midiHz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

// A phase in cycles that advances by frequency / rate each sample; the waveforms read it.
struct Phase {
    float cycles = 0;
    float step(float hz) {
        const float now = cycles;
        cycles += hz / kRate;
        cycles -= std::floor(cycles);
        return now;
    }
};
inline float sine(float phase) { return std::sin(2 * kPi * phase); }
inline float triangle(float phase) { return 4 * std::fabs(phase - 0.5f) - 1; }
inline float pulse(float phase, float duty) { return phase < duty ? 1.0f : -1.0f; }

// White noise in [-1, 1] from a xorshift generator; a fixed seed gives a fixed clip.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t state_;
};

// One-pole low-pass; high-pass is the input minus the low-pass.
struct OnePole {
    float y = 0;
    float lowpass(float x, float cutoffHz) {
        const float a = 1 - std::exp(-2 * kPi * cutoffHz / kRate);
        y += a * (x - y);
        return y;
    }
    float highpass(float x, float cutoffHz) { return x - lowpass(x, cutoffHz); }
};

// Chamberlin state-variable band-pass, stable for centres well below a sixth of the rate.
struct BandPass {
    float low = 0, band = 0;
    float process(float x, float centreHz, float damping) {
        const float f = 2 * std::sin(kPi * centreHz / kRate);
        low += f * band;
        const float high = x - low - damping * band;
        band += f * high;
        return band;
    }
};

// Linear attack to 1, then exponential decay with time constant tau (seconds).
inline float attackDecay(float t, float attack, float tau) {
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

// A gate that opens with a linear attack, holds while the note sounds and closes with a linear
// release after it, so every note starts and ends at zero.
inline float gate(float t, float length, float attack, float release) {
    if (t < 0) return 0;
    const float in = t < attack ? t / attack : 1.0f;
    if (t <= length) return in;
    const float out = 1 - (t - length) / release;
    return out > 0 ? in * out : 0.0f;
}

// Ramps the first and last few milliseconds so a one-shot clip starts and ends at silence.
void fadeEdges(Buffer& buffer, float inSeconds, float outSeconds);

// Scales the buffer so its peak sits at peakDb below full scale and rounds it to 16-bit samples.
std::vector<int16_t> normalise(const Buffer& buffer, float peakDb = -3.0f);

} // namespace eng::synth
