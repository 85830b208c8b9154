/*
 * Turns a song written as data into one buffer of samples. mainTheme() fills a Song with chords,
 * layers and a melody; render() walks the layers bar by bar, resolves each step to a pitch through
 * that bar's chord, and passes the notes to a Renderer, which mixes them into a buffer exactly one
 * loop long. An instrument is a function called once per sample, in time order, with a Voice that
 * carries its oscillator and filter state from one sample to the next.
 */
#include "content/sound/Music.h"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>
#include <tuple>

namespace content::sound {

// The synthesiser's vocabulary, used throughout.
using namespace eng::synth;

namespace {

// ---------------------------------------------------------------- instruments

struct Voice {
    // Pitch and length of the note, the length in seconds and without the instrument's tail.
    float hz = 0, length = 0;
    Phase a, b, c;
    OnePole lp;
    BandPass bp;
    // The fixed seed gives each new voice the same noise, so repeated drum hits sound alike.
    Noise noise{97};
};
using SampleFn = float (*)(Voice&, float t);
struct Instrument {
    // For the pitched instruments it must be no shorter than the release given to gate(), or the
    // note is cut off while still sounding; the pad uses 0.5 for both. Drum notes have length 0,
    // so for them the tail is the whole sound.
    float tail; // seconds the voice keeps sounding after its note ends
    SampleFn sample;
};

float bass(Voice& v, float t) {
    const float p = v.a.step(v.hz);
    return (0.7f * triangle(p) + 0.5f * sine(p)) * gate(t, v.length, 0.005f, 0.06f) *
           (0.7f + 0.3f * fastExp(-t * (1 / 0.12f)));
}

// The filter opens at 3500 Hz and closes towards 900, which gives each note its bright start.
float pluck(Voice& v, float t) {
    const float tone = v.lp.lowpass(pulse(v.a.step(v.hz), 0.25f), 900 + 2600 * fastExp(-t * (1 / 0.07f)));
    return tone * gate(t, v.length, 0.003f, 0.08f) * fastExp(-t * (1 / 0.25f));
}

// Two triangles 0.3% sharp and flat beat slowly against each other: for a 220 Hz note they run at
// 220.66 and 219.34 Hz, about 1.3 beats a second.
float pad(Voice& v, float t) {
    const float tone = 0.5f * (triangle(v.a.step(v.hz * 1.003f)) + triangle(v.b.step(v.hz * 0.997f)));
    return v.lp.lowpass(tone, 1500) * gate(t, v.length, 0.3f, 0.5f);
}

// The 5 Hz vibrato reaches its full depth of 0.6% after a quarter of a second, so short notes stay
// nearly straight. It bends the frequency before the phase is stepped, which keeps the wave
// continuous.
float lead(Voice& v, float t) {
    const float vibrato = 1 + 0.006f * sine(v.c.step(5)) * std::min(1.0f, t * 4);
    const float p = v.a.step(v.hz * vibrato);
    const float tone = 0.5f * v.lp.lowpass(pulse(p, 0.5f), 2200) + 0.5f * triangle(p);
    return tone * gate(t, v.length, 0.012f, 0.08f) * (0.65f + 0.35f * fastExp(-t * (1 / 0.15f)));
}

// The pitch drops from 155 Hz towards 45; like the other drums it ignores the note's pitch and
// length.
float kick(Voice& v, float t) {
    return sine(v.a.step(45 + 110 * fastExp(-t * (1 / 0.03f)))) * attackDecay(t, 0.002f, 0.12f);
}

float snare(Voice& v, float t) {
    return 1.2f * v.bp.process(v.noise.next(), 2000, 0.8f) * attackDecay(t, 0.001f, 0.07f) +
           0.5f * sine(v.a.step(190)) * attackDecay(t, 0.001f, 0.04f);
}

float hat(Voice& v, float t) {
    return v.lp.highpass(v.noise.next(), 6000) * attackDecay(t, 0.0008f, 0.02f);
}

constexpr Instrument kBass{0.06f, bass}, kPluck{0.25f, pluck}, kPad{0.5f, pad}, kLead{0.08f, lead},
    kKick{0.35f, kick}, kSnare{0.25f, snare}, kHat{0.1f, hat};

// ---------------------------------------------------------------- arrangement

struct Chord {
    float bass;
    std::array<float, 4> tones;
};

// One note of a bar's pattern: tone < 0 plays the chord's bass note, otherwise that chord tone,
// shifted by `shift` semitones.
struct Step {
    float beat, beats;
    int tone;
    float shift = 0, velocity = 1;
};

struct Layer {
    const Instrument* instrument;
    float gain;
    // render() uses these bars as indices into Song::chords without a check, so toBar must be less
    // than the number of chords.
    int fromBar, toBar; // inclusive, counted from 0
    std::vector<Step> steps;
};

struct MelodyNote {
    float beat, beats, midi;
};

// The number of chords sets the loop's length, at four beats each, and must not be zero because
// Renderer::add takes a remainder by that length. Melody beats count from the start of the song,
// not of a bar.
struct Song {
    int bpm;
    std::vector<Chord> chords; // one per bar
    std::vector<Layer> layers;
    const Instrument* melodyInstrument;
    float melodyGain;
    std::vector<MelodyNote> melody;
};

// A drum bar as sixteenths: 'x' a hit, 'o' a softer one, anything else a rest.
std::vector<Step> grid(std::string_view cells) {
    std::vector<Step> steps;
    for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i] == 'x' || cells[i] == 'o')
            steps.push_back({static_cast<float>(i) / 4, 0, 0, 0, cells[i] == 'x' ? 1.0f : 0.55f});
    return steps;
}

class Renderer {
  public:
    explicit Renderer(const Song& song)
        : samplesPerBeat_(kRate * 60.0 / song.bpm), secondsPerBeat_(60.0f / static_cast<float>(song.bpm)),
          out_(static_cast<size_t>(
              std::llround(static_cast<double>(song.chords.size()) * 4 * samplesPerBeat_))) {}

    // Sums the voice into the loop, wrapping whatever rings past the end back to the start.
    void add(const Instrument& instrument, float beat, float beats, float midi, float gain) {
        const Buffer& voice = render(instrument, beats, midi);
        const size_t n = out_.size();
        // Each start is rounded from its absolute beat, so rounding errors do not add up over the
        // loop.
        size_t at = static_cast<size_t>(std::llround(beat * samplesPerBeat_)) % n;
        for (float s : voice) {
            out_[at] += gain * s;
            if (++at == n) at = 0;
        }
    }
    Buffer take() { return std::move(out_); }

  private:
    // A voice depends only on its instrument, pitch and length, and the patterns repeat them bar
    // after bar, so each distinct note is rendered once.
    const Buffer& render(const Instrument& instrument, float beats, float midi) {
        // The first lookup inserts an empty buffer, and emptiness is the sign that the note still
        // has to be rendered. Gain is not part of the key: voices are stored at full level and
        // add() scales them, so loud and soft notes share one.
        Buffer& voice = voices_[{&instrument, beats, midi}];
        if (!voice.empty()) return voice;
        Voice v;
        v.hz = midiHz(midi);
        v.length = beats * secondsPerBeat_;
        voice.resize(static_cast<size_t>(samplesFor(v.length + instrument.tail)));
        for (size_t i = 0; i < voice.size(); ++i)
            voice[i] = instrument.sample(v, secondsAt(static_cast<int>(i)));
        return voice;
    }

    double samplesPerBeat_;
    float secondsPerBeat_;
    Buffer out_;
    std::map<std::tuple<const Instrument*, float, float>, Buffer> voices_;
};

Buffer render(const Song& song) {
    Renderer r(song);
    for (const Layer& layer : song.layers)
        for (int bar = layer.fromBar; bar <= layer.toBar; ++bar) {
            const Chord& chord = song.chords[static_cast<size_t>(bar)];
            for (const Step& s : layer.steps) {
                // With the A minor chord, whose bass is 45, a step with tone -1 and shift 12 plays
                // note 57.
                const float note = s.tone < 0 ? chord.bass : chord.tones[static_cast<size_t>(s.tone)];
                r.add(*layer.instrument, static_cast<float>(bar * 4) + s.beat, s.beats, note + s.shift,
                      layer.gain * s.velocity);
            }
        }
    for (const MelodyNote& m : song.melody)
        r.add(*song.melodyInstrument, m.beat, m.beats, m.midi, song.melodyGain);
    return r.take();
}

// Eight notes half a beat apart, each 0.45 beats long, with the off-beats at the weak level. The
// values in tones are indices into Chord::tones, so they must lie between 0 and 3.
std::vector<Step> arpeggio(std::array<int, 8> tones, float shift, float strong, float weak) {
    std::vector<Step> steps;
    for (size_t i = 0; i < tones.size(); ++i)
        steps.push_back({static_cast<float>(i) / 2, 0.45f, tones[i], shift, i % 2 ? weak : strong});
    return steps;
}

} // namespace

Buffer mainTheme() {
    const Chord am{45, {57, 60, 64, 69}}, f{41, {57, 60, 65, 69}}, c{48, {55, 60, 64, 67}},
        g{43, {55, 59, 62, 67}}, dm{38, {57, 62, 65, 69}}, e{40, {56, 59, 64, 68}};
    // The bass jumps between the root and its octave; the last step takes the fifth, 7 semitones
    // up, instead.
    const std::vector<Step> octaveBass = {{0, 0.45f, -1, 0, 0.9f}, {0.5f, 0.45f, -1, 12, 0.6f},
                                          {1, 0.45f, -1, 0, 0.8f}, {1.5f, 0.45f, -1, 12, 0.6f},
                                          {2, 0.45f, -1, 0, 0.9f}, {2.5f, 0.45f, -1, 12, 0.6f},
                                          {3, 0.45f, -1, 0, 0.8f}, {3.5f, 0.45f, -1, 7, 0.6f}};
    // With its half-second release a pad note lasts about 4.5 beats at 105 BPM, so it overlaps the
    // next bar, and the last bar's chord rings on into the start of the loop.
    const std::vector<Step> padChord = {{0, 3.6f, 1}, {0, 3.6f, 2}, {0, 3.6f, 3}};
    // Bar 11 has kick and snare rows of its own as a fill, so the regular rows stop at bar 10. The
    // melody enters at beat 16, which is bar 4, and its last note ends at 47.8 of 48 beats.
    const Song song{
        105,
        {am, f, c, g, am, f, c, g, dm, f, g, e},
        {
            {&kBass, 0.5f, 0, 11, octaveBass},
            {&kPluck, 0.22f, 0, 11, arpeggio({0, 1, 2, 3, 2, 1, 2, 3}, 0, 1, 0.7f)},
            {&kPad, 0.07f, 0, 11, padChord},
            {&kKick, 0.8f, 0, 10, grid("x.......x.x.....")},
            {&kKick, 0.8f, 11, 11, grid("x.......x.......")},
            {&kSnare, 0.3f, 0, 10, grid("....x.......x...")},
            {&kSnare, 0.3f, 11, 11, grid("....x.......xoxx")},
            {&kHat, 0.1f, 0, 11, grid("x.o.x.o.x.o.x.o.")},
        },
        &kLead,
        0.26f,
        {{16, 1.35f, 76},    {17.5f, 0.45f, 74}, {18, 0.9f, 72}, {19, 0.9f, 69}, {20, 1.35f, 72},
         {21.5f, 0.45f, 74}, {22, 1.8f, 76},     {24, 0.9f, 79}, {25, 0.9f, 76}, {26, 0.9f, 72},
         {27, 0.9f, 76},     {28, 2.7f, 74},     {31, 0.9f, 71}, {32, 0.9f, 69}, {33, 0.9f, 74},
         {34, 1.35f, 77},    {35.5f, 0.45f, 76}, {36, 0.9f, 72}, {37, 0.9f, 77}, {38, 1.8f, 81},
         {40, 1.35f, 79},    {41.5f, 0.45f, 77}, {42, 0.9f, 74}, {43, 0.9f, 71}, {44, 0.9f, 68},
         {45, 0.9f, 71},     {46, 1.8f, 76}},
    };
    return render(song);
}

} // namespace content::sound
