/*
 * Checks how a sound source keeps its state when nothing can be heard: on a silent mixer, and in a
 * world with no mixer at all. The silent mixer hands out no channels, so the length of a sound is
 * measured in frames of the world. The fixture builds one source with the "tone" clip and steps
 * the world, and the tests look just before and just after the frame on which the sound should
 * end.
 */
#include "engine/audio/AudioSource.h"
#include "TestClips.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A source on a silent mixer: nothing is heard, but the state must be the same as with sound.
class SilentSource : public ::testing::Test {
  protected:
    // The mixer is registered with the world before the source is created, and one frame is run so
    // that the source has started before the test body begins.
    void SetUp() override {
        audio.addClips(test::kClips);
        world.setService<eng::AudioSystem>(&audio);
        source = &world.create("speaker").addComponent<eng::AudioSource>();
        source->clip = audio.clip("tone");
        frames(1);
    }
    // One step is a whole world frame followed by an advance of the clock; tests move time forward
    // through this helper.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.runFrame();
            world.time().advance();
        }
    }
    // The clip's length in frames at 60 per second, rounded up so that a partly filled last frame
    // counts. The tone of about 0.4 s gives 0.4 * 60 = 24.
    int clipFrames() const { return static_cast<int>(std::ceil(source->clip->seconds() * 60)); }

    eng::AudioSystem audio{true};
    // Declared after the mixer, so the world and its sources are destroyed first.
    eng::World world;
    eng::AudioSource* source = nullptr;
};

TEST_F(SilentSource, SilentMixerGivesNoChannelsButKnowsTheClips) {
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_FALSE(audio.mixing());
    // -1 stands for "no channel", and the source reports the same value while it plays.
    EXPECT_EQ(audio.play(*source->clip, false, 1), -1);
    EXPECT_EQ(audio.clipNames().size(), std::size(test::kClips));
}

TEST_F(SilentSource, OneShotPlaysForItsLengthInFrames) {
    source->play();
    EXPECT_EQ(source->playCount(), 1);
    EXPECT_EQ(source->channel(), -1);
    EXPECT_TRUE(source->isPlaying());
    // For the 24-frame tone this stops at frame 23, the last one on which it still plays.
    frames(clipFrames() - 1);
    EXPECT_TRUE(source->isPlaying());
    frames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(SilentSource, FramesCountWhileTheGameIsPaused) {
    // A time scale of 0 stops game time, yet the sound must still end after its usual number of
    // frames.
    world.time().setTimeScale(0);
    source->play();
    frames(clipFrames());
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(SilentSource, LoopPlaysUntilStopped) {
    source->loop = true;
    source->play();
    frames(10 * clipFrames());
    EXPECT_TRUE(source->isPlaying());
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->isPaused());
}

TEST_F(SilentSource, PauseHoldsThePlaceAndUnPauseGoesOn) {
    source->play();
    frames(5);
    source->pause();
    EXPECT_TRUE(source->isPaused());
    EXPECT_FALSE(source->isPlaying());
    // Three times the clip's length: if paused frames counted, the sound would be long over.
    frames(3 * clipFrames());
    EXPECT_TRUE(source->isPaused()) << "a pause lasts until unPause";
    source->unPause();
    EXPECT_FALSE(source->isPaused());
    EXPECT_TRUE(source->isPlaying());
    // 5 frames ran before the pause and 24 - 6 = 18 run here, 23 in all. The single frame after
    // that is the 24th and ends the sound.
    frames(clipFrames() - 6);
    EXPECT_TRUE(source->isPlaying()) << "the paused frames do not count";
    frames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(SilentSource, PauseOfAFinishedSoundAndUnPauseWithoutPauseDoNothing) {
    source->unPause();
    EXPECT_FALSE(source->isPlaying());
    source->play();
    frames(clipFrames());
    source->pause();
    EXPECT_FALSE(source->isPaused());
}

TEST_F(SilentSource, PlayRestartsFromTheBeginning) {
    source->play();
    // 22 frames, a restart, then 23 more. Without the restart the sound would have ended at frame
    // 24, well before 45.
    frames(clipFrames() - 2);
    source->play();
    frames(clipFrames() - 1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->playCount(), 2);
}

TEST_F(SilentSource, DisabledOrHiddenSourcePlaysNothing) {
    eng::GameObject& parent = world.create("parent");
    struct Case {
        const char* what;
        // The lambdas below capture nothing, so they convert to a plain function pointer.
        void (*arrange)(eng::AudioSource&, eng::GameObject& parent);
    };
    const Case cases[] = {
        {"component disabled", [](eng::AudioSource& s, eng::GameObject&) { s.setEnabled(false); }},
        {"object hidden", [](eng::AudioSource& s, eng::GameObject&) { s.gameObject().setActive(false); }},
        {"parent hidden",
         [](eng::AudioSource& s, eng::GameObject& p) {
             s.transform().setParent(&p.transform(), false);
             p.setActive(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a source of its own, so what one case disables or hides does not leak
        // into the next.
        auto& s = world.create("quiet").addComponent<eng::AudioSource>();
        s.clip = audio.clip("tone");
        c.arrange(s, parent);
        s.play();
        EXPECT_EQ(s.playCount(), 0);
        EXPECT_FALSE(s.isPlaying());
        parent.setActive(true);
    }
}

TEST_F(SilentSource, DisablingOrHidingStopsTheSound) {
    source->loop = true;
    source->play();
    source->setEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    source->setEnabled(true);
    EXPECT_FALSE(source->isPlaying()) << "enabling again does not resume";
    source->play();
    source->pause();
    // Hiding drops a paused sound as well: the source ends up stopped, neither playing nor paused.
    source->gameObject().setActive(false);
    EXPECT_FALSE(source->isPaused());
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(SilentSource, PlayOnAwakePlaysAtStart) {
    auto& music = world.create("music").addComponent<eng::AudioSource>();
    music.clip = audio.clip("hum");
    music.loop = true;
    music.playOnAwake = true;
    // Adding the component plays nothing yet. The sound starts with the first frame, which leaves
    // time to set the clip and the flags.
    EXPECT_EQ(music.playCount(), 0);
    frames(1);
    EXPECT_EQ(music.playCount(), 1);
    EXPECT_TRUE(music.isPlaying());
}

TEST_F(SilentSource, MissingClipIsReportedOnceAndPlaysNothing) {
    eng::log::clearCapture();
    source->clip = nullptr;
    source->play();
    // The second call must fail silently; the warning is counted once for both.
    source->play();
    EXPECT_EQ(source->playCount(), 0);
    EXPECT_EQ(eng::log::count("warning: audio: the sound source on \"speaker\" has no clip to play"), 1);
}

TEST_F(SilentSource, UnknownClipNameIsReportedOnce) {
    eng::log::clearCapture();
    EXPECT_EQ(audio.clip("explosion"), nullptr);
    EXPECT_EQ(audio.clip("explosion"), nullptr);
    EXPECT_EQ(eng::log::count("warning: audio: there is no sound clip named \"explosion\""), 1);
}

// No AudioSystem is registered here, so the source has only its own bookkeeping to go by.
TEST(AudioSourceWithoutMixer, KeepsItsStateAlone) {
    eng::World world;
    auto& s = world.create("speaker").addComponent<eng::AudioSource>();
    auto clip = std::make_shared<eng::AudioClip>();
    clip->samples.assign(44100, 0);
    s.clip = clip;
    eng::log::clearCapture();
    s.play();
    EXPECT_TRUE(s.isPlaying());
    s.pause();
    EXPECT_TRUE(s.isPaused());
    s.unPause();
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    // Resuming with unPause is not a new play, so the count stays at 1.
    EXPECT_EQ(s.playCount(), 1);
    s.clip = nullptr;
    s.play();
    EXPECT_TRUE(eng::log::captured().empty()) << "no mixer, no clips: nothing to report";
}

} // namespace
