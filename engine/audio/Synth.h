#pragma once
// Building blocks for clip recipes (see ClipRecipe.h): oscillators, a noise source, simple
// filters and envelopes, all working on float samples at 44100 Hz, and the step that turns a float
// buffer into a normalised 16-bit clip. Everything is deterministic so a clip is the same on every
// run and every machine.
#include "engine/core/BitCast.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace eng::synth {

constexpr int kRate = 44100;
constexpr float kPi = 3.14159265f;
using Buffer = std::vector<float>;

inline int samplesFor(float seconds) {
    return static_cast<int>(std::lround(seconds * kRate));
}
// Reciprocals multiply rather than divide here and below: these run for every sample of every voice.
inline float secondsAt(int sample) {
    return static_cast<float>(sample) * (1.0f / kRate);
}
inline float midiHz(float note) {
    return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

// exp(x) to about one part in ten thousand, several times cheaper than std::exp; the music
// evaluates envelopes and filter coefficients for every sample of every voice.
inline float fastExp(float x) {
    if (x < -80) return 0;
    const float y = x * 1.44269504f; // in powers of two
    int whole = static_cast<int>(y);
    if (y < static_cast<float>(whole)) --whole;
    const float f = y - static_cast<float>(whole);
    const float p =
        1 + f * (0.693147f + f * (0.240227f + f * (0.0555041f + f * (0.00961813f + f * 0.00133336f))));
    return eng::bitCast<float>(eng::bitCast<uint32_t>(p) + (static_cast<uint32_t>(whole) << 23));
}

// A phase in cycles, 0 <= phase < 1, that advances by frequency / rate each sample.
struct Phase {
    float cycles = 0;
    float step(float hz) {
        const float now = cycles;
        cycles += hz * (1.0f / kRate);
        if (cycles >= 1) cycles -= 1;
        return now;
    }
};
// Sine of a phase in cycles: a refined parabola, within 0.1 % of the true curve.
inline float sine(float phase) {
    const float u = phase < 0.5f ? phase : phase - 1;
    const float y = 8 * u - 16 * u * std::fabs(u);
    return 0.225f * (y * std::fabs(y) - y) + y;
}
inline float triangle(float phase) {
    return 4 * std::fabs(phase - 0.5f) - 1;
}
// Centred on zero whatever the duty, so an enveloped pulse note does not thump with its DC.
inline float pulse(float phase, float duty) {
    return (phase < duty ? 1.0f : -1.0f) + 1 - 2 * duty;
}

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

// One-pole low-pass; high-pass is the input minus the low-pass. The coefficient is kept while the
// cutoff stays the same, which it does for most voices.
struct OnePole {
    float y = 0, hz = -1, a = 0;
    float lowpass(float x, float cutoffHz) {
        if (cutoffHz != hz) {
            hz = cutoffHz;
            a = 1 - fastExp(-2 * kPi * cutoffHz / kRate);
        }
        y += a * (x - y);
        return y;
    }
    float highpass(float x, float cutoffHz) { return x - lowpass(x, cutoffHz); }
};

// Chamberlin state-variable band-pass, stable for centres well below a sixth of the rate.
struct BandPass {
    float low = 0, band = 0, hz = -1, f = 0;
    float process(float x, float centreHz, float damping) {
        if (centreHz != hz) {
            hz = centreHz;
            f = 2 * std::sin(kPi * centreHz / kRate);
        }
        low += f * band;
        const float high = x - low - damping * band;
        band += f * high;
        return band;
    }
};

// Linear attack to 1, then exponential decay with time constant tau (seconds).
inline float attackDecay(float t, float attack, float tau) {
    if (t < attack) return t * (1 / attack);
    return fastExp((attack - t) * (1 / tau));
}

// A gate that opens with a linear attack, holds while the note sounds and closes with a linear
// release after it, so every note starts and ends at zero.
inline float gate(float t, float length, float attack, float release) {
    if (t < 0) return 0;
    const float in = t < attack ? t * (1 / attack) : 1.0f;
    if (t <= length) return in;
    const float out = 1 - (t - length) * (1 / release);
    return out > 0 ? in * out : 0.0f;
}

// Ramps the first and last few milliseconds so a one-shot clip starts and ends at silence.
void fadeEdges(Buffer& buffer, float inSeconds, float outSeconds);

// Scales the buffer so its peak sits at peakDb below full scale and rounds it to 16-bit samples.
std::vector<int16_t> normalise(const Buffer& buffer, float peakDb = -3.0f);

} // namespace eng::synth
