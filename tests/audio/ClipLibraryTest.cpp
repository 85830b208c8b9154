/*
 * Tests the step from a recipe, a synthesis function with a name and a loop flag, to a finished
 * clip of 16-bit samples. The library fades and normalises what the function returns and keeps the
 * result, so asking again gives the same clip. A shared counter shows how often synthesis really
 * ran, and the tests that use it reset it first. The last tests check the synth's own helpers
 * against exact values.
 */
#include "engine/audio/ClipLibrary.h"
#include "TestClips.h"
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <vector>

namespace {

// A level well inside full scale, so only the library's own fading and normalising shape the clip.
eng::synth::Buffer flat() {
    return eng::synth::Buffer(4410, 0.5f);
}

std::atomic<int> madeCount = 0; // prepared recipes are synthesised on threads of their own
// Same sound as flat(), but each synthesis leaves a trace in the counter.
eng::synth::Buffer counted() {
    ++madeCount;
    return flat();
}

// 10^(-3/20) is about 0.708, and 0.708 of 32767 gives this value.
constexpr int kPeak = 23197; // -3 dBFS

TEST(ClipLibrary, FadesTheEdgesOfOneShotsOnlyAndNormalisesEveryClip) {
    eng::ClipLibrary library;
    const eng::ClipRecipe recipes[] = {{"once", flat, false}, {"again_and_again", flat, true}};
    const std::vector<eng::AudioClipRef> clips = library.clips(recipes);
    ASSERT_EQ(clips.size(), 2u);
    const auto& once = clips[0]->samples;
    const auto& loop = clips[1]->samples;
    EXPECT_EQ(clips[0]->name, "once");
    EXPECT_EQ(clips[1]->name, "again_and_again");
    ASSERT_EQ(once.size(), 4410u);
    ASSERT_EQ(loop.size(), 4410u);
    // The middle lies far from both fades, so it shows the normalised level alone: the input of
    // 0.5 is raised to about 0.708.
    EXPECT_NEAR(once[once.size() / 2], kPeak, 1);
    EXPECT_EQ(once.front(), 0);
    EXPECT_EQ(once.back(), 0);
    EXPECT_LT(once[20], once[40]) << "the attack ramps in";
    // A loop's last sample runs on into its first, so neither end is touched.
    EXPECT_NEAR(loop.front(), kPeak, 1);
    EXPECT_NEAR(loop.back(), kPeak, 1);
}

TEST(ClipLibrary, SynthesisesEachRecipeOncePerLibrary) {
    madeCount = 0;
    eng::ClipLibrary library;
    const eng::ClipRecipe recipe[] = {{"counted", counted, false}};
    // The same recipe twice in one call must not be synthesised twice either.
    const eng::ClipRecipe twiceInOneCall[] = {recipe[0], recipe[0]};
    const eng::AudioClipRef first = library.clips(recipe)[0];
    const std::vector<eng::AudioClipRef> more = library.clips(twiceInOneCall);
    EXPECT_EQ(madeCount, 1);
    EXPECT_EQ(more[0], first);
    EXPECT_EQ(more[1], first);
    const eng::ClipRecipe looping[] = {{"counted", counted, true}};
    // The name and the function are unchanged; the loop flag alone makes a separate clip, because
    // a loop is not faded.
    EXPECT_NE(library.clips(looping)[0], first) << "looping makes it another recipe";
    EXPECT_EQ(madeCount, 2);
    eng::ClipLibrary other;
    EXPECT_NE(other.clips(recipe)[0], first) << "a second library keeps clips of its own";
    EXPECT_EQ(madeCount, 3);
}

TEST(ClipLibrary, ClipsTakesWhatPrepareStartedWithoutSynthesisingAgain) {
    madeCount = 0;
    eng::ClipLibrary library;
    const eng::ClipRecipe recipes[] = {{"counted", counted, false}, {"counted", counted, true}};
    library.prepare(recipes);
    // Preparing again must not start the work again: two recipes stay at two syntheses.
    library.prepare(recipes);
    const std::vector<eng::AudioClipRef> clips = library.clips(recipes);
    // Read after clips(), which has to have the finished samples before it can return them.
    EXPECT_EQ(madeCount, 2);
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_NE(clips[0], clips[1]);
    EXPECT_EQ(clips[0]->samples.front(), 0) << "a prepared one-shot is faded like any other";
    EXPECT_NEAR(clips[1]->samples.front(), kPeak, 1);
    EXPECT_EQ(library.clips(recipes)[1], clips[1]);
}

TEST(ClipLibrary, SynthesisIsDeterministic) {
    const eng::ClipRecipe recipes[] = {{"flat", flat, false},
                                       {"sine", [] { return test::sineFor(0.3f, 523); }, true}};
    eng::ClipLibrary one, two;
    const std::vector<eng::AudioClipRef> a = one.clips(recipes), b = two.clips(recipes);
    for (size_t i = 0; i < std::size(recipes); ++i) {
        SCOPED_TRACE(recipes[i].name);
        // Two libraries give separate clip objects, so the equal samples below come from two
        // separate syntheses.
        EXPECT_NE(a[i], b[i]);
        EXPECT_TRUE(a[i]->samples == b[i]->samples);
    }
}

TEST(Synth, NormaliseScalesThePeakToTheTarget) {
    const std::vector<int16_t> out = eng::synth::normalise({0.0f, 0.25f, -0.5f}, -6.0f);
    EXPECT_EQ(out[0], 0);
    // The largest magnitude, 0.5, sets the scale. -6 dB is a factor of 10^(-6/20) = 0.501187, so
    // -0.5 becomes about -16422 and 0.25 half of that, about 8211, with the sign turned.
    EXPECT_NEAR(out[2], -32767 * 0.501187, 1);
    EXPECT_NEAR(out[1], -out[2] / 2.0, 1);
    // With a peak of zero there is nothing to scale by.
    EXPECT_EQ(eng::synth::normalise({0.0f, 0.0f}), (std::vector<int16_t>{0, 0})) << "silence stays silence";
}

TEST(Synth, FastApproximationsStayCloseToTheLibraryFunctions) {
    // The tolerance is relative, 0.02 % of the true value, since exp(-20) is far smaller than any
    // useful fixed tolerance.
    for (float x = -20; x <= 0; x += 0.01f)
        ASSERT_NEAR(eng::synth::fastExp(x), std::exp(x), 2e-4f * std::exp(x)) << x;
    // The phase is given in whole turns, not radians: 0.25 is a quarter of a wave.
    for (float p = 0; p < 1; p += 0.001f)
        ASSERT_NEAR(eng::synth::sine(p), std::sin(2 * 3.14159265f * p), 0.002f) << p;
}

} // namespace
