// The final stage of the mix: a sum made with headroom comes back at full level, and however many
// sounds pile up its peaks stay under the ceiling.
#include "engine/audio/Limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr float kHeadroom = 0.25f;
constexpr float kCeiling = 0.89f;

// Stereo frames of `voices` sines at `peak` each (as a fraction of full scale, before headroom),
// summed and clamped to 16 bits the way the mixer sums its channels.
std::vector<int16_t> mixOf(int voices, float peak, float seconds) {
    const int frames = static_cast<int>(seconds * kRate);
    std::vector<int16_t> out;
    out.reserve(static_cast<size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        float sum = 0;
        for (int v = 0; v < voices; ++v)
            sum += peak * kHeadroom *
                   std::sin(2 * 3.14159265f * (220.0f + 55.0f * v) * static_cast<float>(i) / kRate);
        const auto sample = static_cast<int16_t>(std::clamp(std::round(sum * 32767), -32768.0f, 32767.0f));
        out.push_back(sample);
        out.push_back(sample);
    }
    return out;
}

int peakOf(const std::vector<int16_t>& s, size_t from = 0) {
    int peak = 0;
    for (size_t i = from; i < s.size(); ++i)
        peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    return peak;
}

TEST(Limiter, AQuietSoundComesBackAtItsOwnLevel) {
    std::vector<int16_t> mix = mixOf(1, 0.5f, 0.2f);
    const std::vector<int16_t> in = mix;
    eng::Limiter limiter(kHeadroom, kCeiling, 0.15f, kRate);
    limiter.process(mix, 2);
    for (size_t i = 0; i < mix.size(); ++i)
        ASSERT_NEAR(mix[i], in[i] * 4, 1) << "sample " << i;
    EXPECT_EQ(limiter.reduction(), 1);
}

TEST(Limiter, PilesOfSoundsNeverPassTheCeiling) {
    const int ceiling = static_cast<int>(kCeiling * 32768);
    for (int voices : {2, 4, 8, 16}) {
        SCOPED_TRACE(voices);
        std::vector<int16_t> mix = mixOf(voices, 0.708f, 0.5f);
        eng::Limiter limiter(kHeadroom, kCeiling, 0.15f, kRate);
        limiter.process(mix, 2);
        EXPECT_LE(peakOf(mix), ceiling);
        EXPECT_LT(limiter.reduction(), 1);
        EXPECT_GT(peakOf(mix), ceiling * 3 / 4) << "loud stays loud";
    }
}

TEST(Limiter, RecoversAfterTheLoudPartWithinAFewReleaseTimes) {
    std::vector<int16_t> mix = mixOf(8, 0.708f, 0.3f);
    const std::vector<int16_t> quiet = mixOf(1, 0.3f, 1.0f);
    const size_t loudEnd = mix.size();
    mix.insert(mix.end(), quiet.begin(), quiet.end());
    eng::Limiter limiter(kHeadroom, kCeiling, 0.15f, kRate);
    // In blocks, as the device hands them over.
    for (size_t at = 0; at < mix.size(); at += 2048)
        limiter.process(std::span(mix).subspan(at, std::min<size_t>(2048, mix.size() - at)), 2);
    EXPECT_NEAR(limiter.reduction(), 1, 0.01f);
    const size_t settled = loudEnd + static_cast<size_t>(0.75f * kRate) * 2;
    EXPECT_NEAR(peakOf(mix, settled), 0.3f * 32767, 0.03f * 32767) << "the quiet part is back at its level";
}

} // namespace
