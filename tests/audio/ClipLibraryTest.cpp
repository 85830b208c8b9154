#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

const eng::ClipLibrary& library() {
    return eng::ClipLibrary::shared();
}

double dbfs(double level) {
    return 20 * std::log10(level / 32768.0);
}

double peakDb(const eng::AudioClip& c) {
    int peak = 0;
    for (int16_t s : c.samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return dbfs(peak);
}

double rmsDb(const eng::AudioClip& c) {
    double sum = 0;
    for (int16_t s : c.samples)
        sum += static_cast<double>(s) * s;
    return dbfs(std::sqrt(sum / static_cast<double>(c.samples.size())));
}

struct Expected {
    const char* name;
    float minSeconds, maxSeconds;
    bool loops;
};
const Expected kClips[] = {
    {"fire", 0.2f, 0.6f, false},     {"blast", 0.5f, 0.8f, false},       {"pierce", 0.15f, 0.6f, false},
    {"hit", 0.03f, 0.2f, false},     {"block_break", 0.2f, 0.6f, false}, {"pickup1", 0.15f, 0.6f, false},
    {"pickup2", 0.15f, 0.6f, false}, {"pickup3", 0.15f, 0.6f, false},    {"ammo_box", 0.2f, 0.7f, false},
    {"button", 0.02f, 0.15f, false}, {"lose", 0.8f, 2.5f, false},        {"wave", 0.3f, 1.0f, false},
    {"music_main", 16, 32, true},    {"music_menu", 16, 32, true},
};

TEST(ClipLibrary, HoldsExactlyTheGamesClips) {
    std::vector<std::string> names, expected;
    for (const auto& c : library().clips())
        names.push_back(c->name);
    for (const Expected& e : kClips)
        expected.push_back(e.name);
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    EXPECT_EQ(library().find("no_such_clip"), nullptr);
}

TEST(ClipLibrary, EveryClipIsAudibleNormalisedAndOfItsLength) {
    for (const Expected& e : kClips) {
        SCOPED_TRACE(e.name);
        eng::AudioClipRef c = library().find(e.name);
        ASSERT_NE(c, nullptr);
        EXPECT_GE(c->seconds(), e.minSeconds);
        EXPECT_LE(c->seconds(), e.maxSeconds);
        // A stray NaN or overflow in a recipe shows up here as a full-scale sample.
        EXPECT_NEAR(peakDb(*c), -3.0, 0.5);
        EXPECT_GT(rmsDb(*c), -30.0) << "too quiet to hear over the rest";
    }
}

TEST(ClipLibrary, OneShotsStartAndEndAtSilence) {
    for (const Expected& e : kClips) {
        if (e.loops) continue;
        SCOPED_TRACE(e.name);
        const auto& s = library().find(e.name)->samples;
        EXPECT_LE(std::abs(s.front()), 100);
        EXPECT_LE(std::abs(s.back()), 100);
        // The attack ramps in: no step from silence to a loud sample.
        for (size_t i = 0; i < 20; ++i)
            EXPECT_LE(std::abs(s[i]), 1500 * static_cast<int>(i + 1)) << "sample " << i;
    }
}

// The jump from the last sample back to the first must look like any other step in the music.
TEST(ClipLibrary, MusicLoopsWithoutAClick) {
    for (const char* name : {"music_main", "music_menu"}) {
        SCOPED_TRACE(name);
        const auto& s = library().find(name)->samples;
        std::vector<int> steps;
        for (size_t i = 1; i < s.size(); ++i)
            steps.push_back(std::abs(s[i] - s[i - 1]));
        std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 99 / 100),
                         steps.end());
        const int typical = steps[steps.size() * 99 / 100];
        const int seam = std::abs(s.back() - s.front());
        EXPECT_LE(seam, typical);
        // The loop starts and ends inside the music, not on a silence gap.
        double head = 0, tail = 0;
        for (size_t i = 0; i < 4410; ++i) {
            head += std::abs(s[i]);
            tail += std::abs(s[s.size() - 1 - i]);
        }
        EXPECT_GT(head / 4410, 300);
        EXPECT_GT(tail / 4410, 300);
    }
}

TEST(ClipLibrary, SynthesisIsDeterministic) {
    const eng::ClipLibrary again;
    for (const auto& c : library().clips()) {
        SCOPED_TRACE(c->name);
        ASSERT_NE(again.find(c->name), nullptr);
        EXPECT_TRUE(again.find(c->name)->samples == c->samples);
    }
}

TEST(Synth, NormaliseScalesThePeakToTheTarget) {
    const std::vector<int16_t> out = eng::synth::normalise({0.0f, 0.25f, -0.5f}, -6.0f);
    EXPECT_EQ(out[0], 0);
    EXPECT_NEAR(out[2], -32767 * 0.501187, 1);
    EXPECT_NEAR(out[1], -out[2] / 2.0, 1);
    EXPECT_EQ(eng::synth::normalise({0.0f, 0.0f}), (std::vector<int16_t>{0, 0})) << "silence stays silence";
}

TEST(Synth, FastApproximationsStayCloseToTheLibraryFunctions) {
    for (float x = -20; x <= 0; x += 0.01f)
        ASSERT_NEAR(eng::synth::fastExp(x), std::exp(x), 2e-4f * std::exp(x)) << x;
    for (float p = 0; p < 1; p += 0.001f)
        ASSERT_NEAR(eng::synth::sine(p), std::sin(2 * 3.14159265f * p), 0.002f) << p;
}

} // namespace
