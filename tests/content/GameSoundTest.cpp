// The game's sound table: every clip there, audible and of its length, one-shots that start and end
// at silence, music that loops without a click, and every scene finding the clips it asks for.
#include "content/sound/GameSound.h"
#include "content/Content.h"
#include "content/Templates.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "game/shells/GetAmmoSound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Converts a sample level to decibels below 16-bit full scale: 32768 gives 0 and 16384 about
// -6.02. A level of 0 gives minus infinity, so a silent clip fails both the peak and the loudness
// check.
double dbfs(double level) {
    return 20 * std::log10(level / 32768.0);
}

// The magnitude is taken as an int because 16 bits cannot hold +32768. A sample of -32768
// therefore counts as full scale, exactly 0 dB.
double peakDb(const eng::AudioClip& c) {
    int peak = 0;
    for (int16_t s : c.samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return dbfs(peak);
}

// Root of the mean square, summed in double because one square can reach 2^30 and a few of them
// would overflow an int. A clip without samples gives 0/0, a NaN that fails the comparison made
// with it.
double rmsDb(const eng::AudioClip& c) {
    double sum = 0;
    for (int16_t s : c.samples)
        sum += static_cast<double>(s) * s;
    return dbfs(std::sqrt(sum / static_cast<double>(c.samples.size())));
}

// Length bounds in seconds, both inclusive, and whether the clip repeats. A looping clip is left
// out of the silence check, since its ends have to meet in the middle of the music.
struct Expected {
    const char* name;
    float minSeconds, maxSeconds;
    bool loops;
};
// This list has to match the registered names in both directions, so a clip added to or dropped
// from the game needs the same change here. Row order is free because the names are sorted before
// they are compared.
const Expected kClips[] = {
    {"fire", 0.2f, 0.6f, false},     {"blast", 0.5f, 0.8f, false},       {"pierce", 0.15f, 0.6f, false},
    {"hit", 0.03f, 0.2f, false},     {"block_break", 0.2f, 0.6f, false}, {"pickup1", 0.15f, 0.6f, false},
    {"pickup2", 0.15f, 0.6f, false}, {"pickup3", 0.15f, 0.6f, false},    {"ammo_box", 0.2f, 0.7f, false},
    {"button", 0.02f, 0.15f, false}, {"lose", 0.8f, 2.5f, false},        {"wave", 0.3f, 1.0f, false},
    {"music_main", 16, 32, true},
};

// The game's sounds as a scene finds them: registered with a silent mixer.
class GameSound : public ::testing::Test {
  protected:
    // The mixer has to be in the world before registerSound runs, because the world is all that
    // call is given to find it by.
    void SetUp() override {
        world.setService<eng::AudioSystem>(&audio);
        content::sound::registerSound(world);
    }
    // Throws on a missing name because gtest's ASSERT macros cannot be used in a function that
    // returns a value. The caller gets a plain reference, so the mixer has to go on holding the
    // clip while it is used.
    const eng::AudioClip& clip(const char* name) {
        const eng::AudioClipRef c = audio.clip(name);
        if (!c) throw std::runtime_error(std::string("no clip ") + name);
        return *c;
    }

    // Declared before the world so that it is destroyed after it: the world keeps a pointer to
    // this object as a service.
    eng::AudioSystem audio{true};
    eng::World world;
};

TEST_F(GameSound, HoldsExactlyTheGamesClips) {
    std::vector<std::string> names, expected;
    for (std::string_view n : audio.clipNames())
        names.emplace_back(n);
    for (const Expected& e : kClips)
        expected.push_back(e.name);
    // Sorting both sides makes the comparison independent of registration order, while a duplicate
    // name still shows up as a difference.
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    EXPECT_EQ(audio.clip("no_such_clip"), nullptr);
}

// A peak within half a decibel of -3 means a largest sample between about 21900 and 24570. The
// loudness floor of -30 dB is an RMS level of about 1036.
TEST_F(GameSound, EveryClipIsAudibleNormalisedAndOfItsLength) {
    for (const Expected& e : kClips) {
        SCOPED_TRACE(e.name);
        eng::AudioClipRef c = audio.clip(e.name);
        ASSERT_NE(c, nullptr);
        EXPECT_GE(c->seconds(), e.minSeconds);
        EXPECT_LE(c->seconds(), e.maxSeconds);
        // A stray NaN or overflow in a recipe shows up here as a full-scale sample.
        EXPECT_NEAR(peakDb(*c), -3.0, 0.5);
        EXPECT_GT(rmsDb(*c), -30.0) << "too quiet to hear over the rest";
    }
}

// A limit of 100 is about -50 dB. The ramp limit grows by 1500 a sample, from 1500 at sample 0 to
// 30000 at sample 19. It passes the normalised peak after sample 15, so it is the first samples
// that it really holds down.
TEST_F(GameSound, OneShotsStartAndEndAtSilence) {
    for (const Expected& e : kClips) {
        if (e.loops) continue;
        SCOPED_TRACE(e.name);
        const auto& s = clip(e.name).samples;
        EXPECT_LE(std::abs(s.front()), 100);
        EXPECT_LE(std::abs(s.back()), 100);
        // The attack ramps in: no step from silence to a loud sample.
        for (size_t i = 0; i < 20; ++i)
            EXPECT_LE(std::abs(s[i]), 1500 * static_cast<int>(i + 1)) << "sample " << i;
    }
}

// The jump from the last sample back to the first must look like any other step in the music.
TEST_F(GameSound, MusicLoopsWithoutAClick) {
    // The names are listed by hand and the loops flag is not consulted, so another looping clip
    // has to be added here too.
    for (const char* name : {"music_main"}) {
        SCOPED_TRACE(name);
        const auto& s = clip(name).samples;
        std::vector<int> steps;
        for (size_t i = 1; i < s.size(); ++i)
            steps.push_back(std::abs(s[i] - s[i - 1]));
        // Puts at this index the value a full sort would put there, without sorting the rest. With
        // 1000 steps that is index 990, so 99 percent of the steps are no larger. Using this
        // instead of the maximum keeps one rare big jump from excusing an audible seam.
        std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 99 / 100),
                         steps.end());
        const int typical = steps[steps.size() * 99 / 100];
        const int seam = std::abs(s.back() - s.front());
        EXPECT_LE(seam, typical);
        // The loop starts and ends inside the music, not on a silence gap.
        double head = 0, tail = 0;
        // Averages the magnitude over 4410 samples at each end, the tail counted backwards from
        // the last sample. Without this, a loop that fades to silence at both ends would pass the
        // seam check.
        for (size_t i = 0; i < 4410; ++i) {
            head += std::abs(s[i]);
            tail += std::abs(s[s.size() - 1 - i]);
        }
        EXPECT_GT(head / 4410, 300);
        EXPECT_GT(tail / 4410, 300);
    }
}

TEST_F(GameSound, SynthesisIsDeterministic) {
    // A second library builds the clips from the same recipes, independently of the mixer the
    // fixture filled.
    eng::ClipLibrary again;
    for (const eng::AudioClipRef& c : again.clips(content::sound::gameClips())) {
        SCOPED_TRACE(c->name);
        ASSERT_NE(audio.clip(c->name), nullptr);
        // Compares the handles, not the contents. If both were the same clip, the sample
        // comparison below would hold trivially.
        EXPECT_NE(audio.clip(c->name), c) << "synthesised afresh, not shared";
        // Compared inside EXPECT_TRUE so that a failure does not print the two sample buffers.
        EXPECT_TRUE(audio.clip(c->name)->samples == c->samples);
    }
}

TEST(GameSoundWithoutMixer, RegisteringWithNoAudioSystemDoesNothing) {
    eng::World world;
    eng::log::clearCapture();
    content::sound::registerSound(world);
    EXPECT_TRUE(eng::log::captured().empty());
}

// Picks out the lines that concern sound, so that other messages logged while scenes are
// registered or loaded do not fail these tests.
bool audioLine(const std::string& line) {
    return line.find("audio:") != std::string::npos;
}

TEST(GameSoundInScenes, RegisteringTheScenesTwiceAddsEveryClipOnceWithoutAClash) {
    eng::log::setEcho(false);
    eng::Engine engine(eng::Engine::Options{});
    // If the engine brought clips of its own, the counts at the end would no longer show what
    // registering the scenes added.
    ASSERT_TRUE(engine.audio().clipNames().empty()) << "the engine alone knows no game sound";
    eng::log::clearCapture();
    content::registerScenes(engine.world(), {});
    content::registerScenes(engine.world(), {});
    for (const std::string& line : eng::log::captured())
        EXPECT_FALSE(audioLine(line)) << line;
    const std::vector<std::string_view> names = engine.audio().clipNames();
    // A count of 0 means the clip was never registered, and 2 that the second registration added
    // it again.
    for (const eng::ClipRecipe& r : content::sound::gameClips())
        EXPECT_EQ(std::count(names.begin(), names.end(), r.name), 1) << r.name;
}

// Every clip a scene or a sounding template asks for by name is in the table.
TEST(GameSoundInScenes, EverySceneAndSoundingTemplateFindsItsClips) {
    eng::log::setEcho(false);
    const content::Templates& t = content::templates();
    // These are instantiated by hand because loading a scene does not by itself prove that each of
    // them has been created.
    const eng::Template* sounding[] = {&t.fireSound,   &t.hitEffect,       &t.hitEffectGold,
                                       &t.blastEffect, &t.blastEffectGold, &t.pickupSound};
    for (const char* scene : {"SurviveModeScene", "Showcase"}) {
        SCOPED_TRACE(scene);
        // A new engine for each scene keeps the objects and clips of one from hiding a gap in the
        // other.
        eng::Engine engine(eng::Engine::Options{});
        content::registerScenes(engine.world(), {});
        // Cleared after registration, so the lines checked below come from the load, the
        // instantiations and the one step.
        eng::log::clearCapture();
        engine.world().loadSceneNow(scene);
        for (const eng::Template* recipe : sounding)
            engine.world().instantiate(*recipe, {0, 0, 0}, 0);
        // An object's start runs in its first frame, so a clip looked up there would go unchecked
        // without this step.
        engine.step(false);
        for (const std::string& line : eng::log::captured())
            EXPECT_FALSE(audioLine(line)) << line;
        eng::GameObject* pickup = engine.world().find("GetAmmoSound");
        ASSERT_NE(pickup, nullptr);
        EXPECT_EQ(pickup->getComponent<game::GetAmmoSound>()->clips.size(), 3u);
    }
}

} // namespace
