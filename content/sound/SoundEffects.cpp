/*
 * Synthesises the game's short effects, each into a buffer of fixed length. A recipe allocates a
 * silent buffer, sets up oscillators, filters and noise, and lets addAt() mix in a function of
 * time; sounds made of several events call it once per event. chime() and tones() do this for
 * lists of notes. The generators keep state between samples, so the functions passed to addAt()
 * depend on being called once per sample and in order, and the fixed noise seeds make an effect
 * come out the same each time.
 */
#include "content/sound/SoundEffects.h"

#include <algorithm>
#include <span>

namespace content::sound {

// The synthesiser's vocabulary, used throughout.
using namespace eng::synth;

namespace {

// Adds `make(t)` for t from 0 into the buffer starting at `at` seconds, clipped to the buffer.
template <class F> void addAt(Buffer& b, float at, float seconds, F&& make) {
    const size_t start = static_cast<size_t>(samplesFor(at));
    const size_t end = std::min(b.size(), start + static_cast<size_t>(samplesFor(seconds)));
    for (size_t i = start; i < end; ++i)
        b[i] += make(secondsAt(static_cast<int>(i - start)));
}

struct Partial {
    float ratio, amp, tau;
};

struct ChimeNote {
    float at, hz;
};

// A bright bell-like tone per note: fundamental with a little second and third harmonic, each
// note ringing on under the next.
Buffer chime(std::span<const ChimeNote> notes, float seconds, float tau) {
    Buffer b(static_cast<size_t>(samplesFor(seconds)));
    for (const ChimeNote& n : notes) {
        Phase p1, p2, p3;
        // Asks for the full length from each note's start and relies on the clipping: a note at
        // 0.12 s in a 0.40 s chime sounds for 0.28 s.
        addAt(b, n.at, seconds, [&](float t) {
            const float tone =
                sine(p1.step(n.hz)) + 0.35f * sine(p2.step(2 * n.hz)) + 0.12f * sine(p3.step(3 * n.hz));
            return tone * attackDecay(t, 0.002f, tau);
        });
    }
    return b;
}

struct ToneNote {
    float at, length, midi;
};

// A soft chiptune voice (triangle under a filtered pulse) for the jingles; long notes get a
// vibrato that fades in so they sing instead of buzzing.
Buffer tones(std::span<const ToneNote> notes, float seconds, float duty, float brightHz) {
    Buffer b(static_cast<size_t>(samplesFor(seconds)));
    for (const ToneNote& n : notes) {
        Phase p, wobble;
        OnePole lp;
        // Only notes longer than 0.4 s waver, by up to 0.3 semitones, with the depth growing over
        // the first 0.2 s.
        const bool held = n.length > 0.4f;
        // The extra 0.08 s leaves room for the 0.06 s release. The caller's buffer has to include
        // it for the last note too, or the end is clipped.
        addAt(b, n.at, n.length + 0.08f, [&](float t) {
            const float vibrato = held ? 0.3f * sine(wobble.step(5.5f)) * std::min(1.0f, t / 0.2f) : 0.0f;
            const float phase = p.step(midiHz(n.midi + vibrato));
            const float voice = 0.7f * triangle(phase) + 0.45f * lp.lowpass(pulse(phase, duty), brightHz);
            return voice * gate(t, n.length, 0.006f, 0.06f) * (0.6f + 0.4f * fastExp(-t / 0.3f));
        });
    }
    return b;
}

} // namespace

Buffer cannonThump() {
    Buffer b(static_cast<size_t>(samplesFor(0.42f)));
    Phase body;
    Noise noise(11);
    OnePole lp1, lp2;
    // The sine falls from 158 Hz towards 38 while the noise filter closes from 5450 Hz towards
    // 250. Running the noise through two low-passes in a row cuts the highs more steeply than one
    // would.
    addAt(b, 0, 0.42f, [&](float t) {
        const float thump = sine(body.step(38 + 120 * fastExp(-t / 0.045f))) * attackDecay(t, 0.002f, 0.11f);
        const float cutoff = 250 + 5200 * fastExp(-t / 0.035f);
        const float burst =
            lp2.lowpass(lp1.lowpass(noise.next(), cutoff), cutoff) * attackDecay(t, 0.001f, 0.05f);
        return thump + 2.5f * burst;
    });
    return b;
}

Buffer explosion() {
    Buffer b(static_cast<size_t>(samplesFor(0.65f)));
    Noise noise(23);
    OnePole crack1, crack2, rumble1, rumble2;
    Phase sub;
    // Crack and rumble each draw their own noise value per sample, so they are not filtered copies
    // of one signal. The rumble's filters stay at 140 Hz and leave little of the noise, hence its
    // larger factor.
    addAt(b, 0, 0.65f, [&](float t) {
        const float cutoff = 120 + 3800 * fastExp(-t / 0.07f);
        const float crack = crack2.lowpass(crack1.lowpass(noise.next(), cutoff), cutoff);
        const float rumble = rumble2.lowpass(rumble1.lowpass(noise.next(), 140), 140);
        const float drop = sine(sub.step(30 + 40 * fastExp(-t / 0.1f)));
        return 3 * crack * attackDecay(t, 0.003f, 0.2f) + 8 * rumble * attackDecay(t, 0.01f, 0.28f) +
               0.4f * drop * attackDecay(t, 0.004f, 0.22f);
    });
    return b;
}

Buffer metallicZing() {
    // The ratios are not whole numbers, which makes the ring sound like metal rather than a
    // musical note, and the higher a partial, the sooner it dies away.
    static constexpr Partial kPartials[] = {{1.0f, 1.0f, 0.16f},
                                            {1.51f, 0.55f, 0.11f},
                                            {2.24f, 0.4f, 0.08f},
                                            {3.03f, 0.28f, 0.05f},
                                            {4.17f, 0.18f, 0.03f}};
    Buffer b(static_cast<size_t>(samplesFor(0.4f)));
    Phase phases[std::size(kPartials)];
    Noise noise(37);
    OnePole hp;
    addAt(b, 0, 0.4f, [&](float t) {
        // Starts at 1687.5 Hz and settles towards 1250; all partials follow, so their ratios hold
        // during the glide.
        const float hz = 1250 * (1 + 0.35f * fastExp(-t / 0.08f));
        float ring = 0;
        for (size_t k = 0; k < std::size(kPartials); ++k)
            ring += sine(phases[k].step(hz * kPartials[k].ratio)) * kPartials[k].amp *
                    attackDecay(t, 0.001f, kPartials[k].tau);
        return ring + 0.8f * hp.highpass(noise.next(), 3000) * attackDecay(t, 0.0005f, 0.006f);
    });
    return b;
}

Buffer hitTick() {
    Buffer b(static_cast<size_t>(samplesFor(0.09f)));
    Phase p;
    Noise noise(41);
    BandPass bp;
    // A sine dropping quickly from 1150 Hz towards 650, with a burst of noise that fades even
    // sooner to mark the attack.
    addAt(b, 0, 0.09f, [&](float t) {
        const float tone = sine(p.step(650 + 500 * fastExp(-t / 0.01f))) * attackDecay(t, 0.001f, 0.02f);
        return tone + 0.7f * bp.process(noise.next(), 2500, 0.6f) * attackDecay(t, 0.0005f, 0.008f);
    });
    return b;
}

Buffer brittleCrunch() {
    struct Grain {
        float at, hz, tau, amp;
    };
    static constexpr Grain kGrains[] = {
        {0.000f, 2300, 0.030f, 1.0f},  {0.012f, 1500, 0.025f, 0.9f}, {0.030f, 3100, 0.020f, 0.8f},
        {0.050f, 1200, 0.035f, 0.75f}, {0.075f, 2700, 0.020f, 0.6f}, {0.100f, 1800, 0.030f, 0.5f},
        {0.140f, 1400, 0.030f, 0.4f},  {0.190f, 2500, 0.020f, 0.3f}, {0.240f, 1700, 0.025f, 0.2f}};
    Buffer b(static_cast<size_t>(samplesFor(0.38f)));
    Noise noise(53);
    // Each grain has its own filter, so no ringing carries over from the one before, but all draw
    // on one noise source, which gives overlapping grains different noise. Reordering the table
    // would therefore change the sound.
    for (const Grain& g : kGrains) {
        BandPass bp;
        // Eight decay times are enough for a grain to fade out; the last one, at 0.24 s, would run
        // to 0.44 s and is clipped at 0.38.
        addAt(b, g.at, 8 * g.tau, [&](float t) {
            return bp.process(noise.next(), g.hz, 0.35f) * g.amp * attackDecay(t, 0.0008f, g.tau);
        });
    }
    Phase thud;
    addAt(b, 0, 0.12f, [&](float t) {
        return 0.5f * sine(thud.step(70 + 80 * fastExp(-t / 0.02f))) * attackDecay(t, 0.002f, 0.04f);
    });
    return b;
}

// Any variant other than 0 or 1 gets the third chime, a fifth followed by the octave.
Buffer coinChime(int variant) {
    static constexpr ChimeNote kCoin[] = {{0, 988}, {0.075f, 1319}};
    static constexpr ChimeNote kTriad[] = {{0, 1047}, {0.06f, 1319}, {0.12f, 1568}};
    static constexpr ChimeNote kFifths[] = {{0, 784}, {0.05f, 1175}, {0.10f, 1568}};
    switch (variant) {
    case 0:
        return chime(kCoin, 0.38f, 0.10f);
    case 1:
        return chime(kTriad, 0.40f, 0.08f);
    default:
        return chime(kFifths, 0.38f, 0.09f);
    }
}

Buffer crateOpen() {
    struct Knock {
        float at, hz, tau, amp;
        bool metal;
    };
    static constexpr Knock kKnocks[] = {{0.00f, 850, 0.030f, 1.0f, false},
                                        {0.11f, 3200, 0.012f, 0.6f, true},
                                        {0.20f, 600, 0.045f, 0.8f, false}};
    Buffer b(static_cast<size_t>(samplesFor(0.45f)));
    Noise noise(61);
    for (const Knock& k : kKnocks) {
        BandPass bp;
        OnePole hp;
        Phase a, c;
        addAt(b, k.at, 8 * k.tau, [&](float t) {
            const float env = attackDecay(t, 0.0008f, k.tau);
            // The latch is two sines at an uneven ratio, 3200 and 4704 Hz, plus hiss.
            if (k.metal)
                return k.amp * env *
                       (sine(a.step(k.hz)) + 0.6f * sine(c.step(k.hz * 1.47f)) +
                        0.8f * hp.highpass(noise.next(), 5000));
            // The wooden knocks put a sine at a quarter of the noise band's frequency, 212.5 Hz
            // under 850, and let it fade more slowly than the noise.
            const float body = sine(a.step(k.hz / 4)) * attackDecay(t, 0.001f, 1.3f * k.tau);
            return k.amp * (1.6f * bp.process(noise.next(), k.hz, 0.5f) * env + 0.6f * body);
        });
    }
    return b;
}

Buffer softClick() {
    Buffer b(static_cast<size_t>(samplesFor(0.06f)));
    Phase p;
    Noise noise(67);
    OnePole lp;
    addAt(b, 0, 0.06f, [&](float t) {
        const float tone = sine(p.step(700 + 200 * fastExp(-t / 0.005f))) * attackDecay(t, 0.001f, 0.012f);
        return tone + 0.4f * lp.lowpass(noise.next(), 3000) * attackDecay(t, 0.0005f, 0.002f);
    });
    return b;
}

// Falls by semitones. Only the last note passes the 0.4 s limit for vibrato in tones(); it ends
// with its tail at 1.42 s, inside the 1.45 s buffer.
Buffer loseJingle() {
    static constexpr ToneNote kNotes[] = {
        {0, 0.2f, 67}, {0.24f, 0.2f, 66}, {0.48f, 0.2f, 65}, {0.72f, 0.62f, 64}};
    return tones(kNotes, 1.45f, 0.5f, 1800);
}

// All three notes are too short for vibrato; the narrow pulse and higher cutoff make this voice
// brighter than that of the losing jingle.
Buffer waveAlert() {
    static constexpr ToneNote kNotes[] = {{0, 0.09f, 79}, {0.11f, 0.09f, 84}, {0.22f, 0.25f, 88}};
    return tones(kNotes, 0.56f, 0.25f, 3500);
}

} // namespace content::sound
