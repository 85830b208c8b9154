/*
 * Runs the audio system on real SDL drivers: dummy, which mixes without a speaker, disk, which
 * writes the mix to a file, and setups that cannot be opened. SDL reads the driver from the
 * environment, so a ScopedEnv has to be in place before the AudioSystem is built. Many checks look
 * from two sides, at what a source says of itself and at what the mixer says of the channel. The
 * log capture is shared between tests, so those that count lines clear it first.
 */
#include "TestClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// Sets an environment variable for the length of a test and puts the old value back after.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // The old value is copied before setenv runs, because setenv may invalidate the pointer
        // that getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        // A variable that was unset is removed again; setting it to an empty string would not be
        // the same thing.
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would restore the variable a second time, possibly after a later scope has changed
    // it.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    // Holds the pointer, not a copy, so the name must outlive the object. The callers pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

int noDeviceLines() {
    int n = 0;
    for (const std::string& line : eng::log::captured())
        if (line.find("no audio device") != std::string::npos) ++n;
    return n;
}

// Waits (briefly, on the audio thread's real clock) for a channel to finish.
bool waitUntilQuiet(const eng::AudioSystem& audio, int channel) {
    // At most 300 waits of 10 ms, about 3 seconds. A sound that is still running then makes the
    // result false instead of hanging the test.
    for (int i = 0; i < 300 && audio.playing(channel); ++i)
        SDL_Delay(10);
    return !audio.playing(channel);
}

TEST(AudioDevice, DummyDriverMixesWithoutComplaint) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    eng::log::clearCapture();
    eng::AudioSystem audio(false);
    audio.addClips(test::kClips);
    ASSERT_TRUE(audio.mixing());
    EXPECT_FALSE(audio.hasDevice()) << "the dummy driver reaches no speaker";
    EXPECT_EQ(noDeviceLines(), 0) << "the dummy driver was asked for; it is not a fallback";
    const int channel = audio.play(*audio.clip("tone"), false, 1);
    ASSERT_GE(channel, 0);
    EXPECT_TRUE(audio.playing(channel));
    // An argument of -1 asks SDL_mixer for the number of channels without changing it.
    EXPECT_GE(Mix_AllocateChannels(-1), 16) << "enough channels for a busy arena";
}

TEST(AudioDevice, MissingDeviceFallsBackToSilenceWithOneLogLine) {
    const std::string unwritable =
        (std::filesystem::temp_directory_path() / "no-such-folder" / "out.raw").string();
    struct Case {
        const char* what;
        const char* driver;
        std::string diskFile;
    };
    // The two cases fail at different points: SDL knows no driver of the first name, while the
    // second driver exists but its output file lies in a folder that does not.
    const Case cases[] = {
        {"driver that does not exist", "no-such-driver", ""},
        {"driver that cannot open its device", "disk", unwritable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedEnv driver("SDL_AUDIODRIVER", c.driver);
        ScopedEnv file("SDL_DISKAUDIOFILE", c.diskFile);
        eng::log::clearCapture();
        {
            eng::AudioSystem audio(false);
            audio.addClips(test::kClips);
            EXPECT_EQ(noDeviceLines(), 1);
            // Together with the count above, this shows that the fallback line is the only thing
            // logged.
            EXPECT_EQ(eng::log::captured().size(), 1u);
            EXPECT_FALSE(audio.hasDevice());
            // The game goes on exactly as with sound.
            eng::World world;
            world.setService<eng::AudioSystem>(&audio);
            auto& source = world.create("speaker").addComponent<eng::AudioSource>();
            source.clip = audio.clip("tone");
            source.play();
            // The source counts the play and reports itself playing although no device was opened.
            EXPECT_EQ(source.playCount(), 1);
            EXPECT_TRUE(source.isPlaying());
        }
        // The fallback is not left behind for the next system.
        ScopedEnv dummy("SDL_AUDIODRIVER", "dummy");
        eng::log::clearCapture();
        // Built after the failed system has been destroyed and with a working driver chosen. The
        // inner ScopedEnv goes first at the end of the round, so the values come back in reverse
        // order.
        eng::AudioSystem next(false);
        EXPECT_TRUE(next.mixing());
        EXPECT_EQ(noDeviceLines(), 0);
    }
}

// SDL_mixer stamps a pause with SDL's millisecond clock and takes a stamp of 0 for "not paused", so
// a pause in the clock's first millisecond (a game that opens the mixer and starts paused) could be
// lost. SDL_Quit makes the clock start again from zero with the next system.
TEST(AudioDevice, PauseInTheFirstMillisecondOfSdlsClockHolds) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    SDL_Quit();
    eng::AudioSystem audio(false);
    ASSERT_TRUE(audio.mixing());
    eng::AudioClip clip;
    clip.samples.assign(4410, 1000);
    // Looping keeps the short clip from running out before the last check.
    const int channel = audio.play(clip, true, 1);
    ASSERT_GE(channel, 0);
    audio.pause(channel);
    EXPECT_EQ(Mix_Paused(channel), 1);
    audio.resume(channel);
    EXPECT_EQ(Mix_Paused(channel), 0);
    EXPECT_TRUE(audio.playing(channel));
}

// Fixture for sources on a mixer that really mixes. The order of the fields matters: the driver is
// chosen before the audio system is built, and the world with its sources is destroyed before the
// audio system they use.
class MixingSource : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so the tests can rely on getting
        // channels.
        ASSERT_TRUE(audio.mixing());
        audio.addClips(test::kClips);
        world.setService<eng::AudioSystem>(&audio);
    }
    // Makes an object named after the clip with a source ready to play. The reference is to a
    // component held by the world.
    eng::AudioSource& source(const char* clip, bool loop = false) {
        auto& s = world.create(clip).addComponent<eng::AudioSource>();
        s.clip = audio.clip(clip);
        s.loop = loop;
        return s;
    }
    ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
    eng::AudioSystem audio{false};
    eng::World world;
};

TEST_F(MixingSource, PauseAndUnPauseHoldAndReleaseTheChannel) {
    eng::AudioSource& music = source("hum", true);
    music.play();
    const int channel = music.channel();
    ASSERT_GE(channel, 0);
    EXPECT_TRUE(music.isPlaying());
    music.pause();
    EXPECT_EQ(Mix_Paused(channel), 1);
    // SDL_mixer itself counts a paused channel as playing; a source treats playing and paused as
    // separate states.
    EXPECT_FALSE(music.isPlaying());
    EXPECT_TRUE(music.isPaused());
    music.unPause();
    EXPECT_EQ(Mix_Paused(channel), 0);
    EXPECT_TRUE(music.isPlaying());
    music.stop();
    EXPECT_FALSE(audio.playing(channel));
}

TEST_F(MixingSource, DisablingStopsTheChannel) {
    eng::AudioSource& music = source("hum", true);
    music.play();
    // Taken before disabling, so that the mixer can be asked about this very channel afterwards.
    const int channel = music.channel();
    music.setEnabled(false);
    EXPECT_FALSE(audio.playing(channel));
    music.play();
    EXPECT_EQ(music.playCount(), 1) << "a disabled source plays nothing";
}

// A finished one-shot's channel goes to the next sound; the first source must leave it alone.
TEST_F(MixingSource, SourceLetsGoOfAChannelHandedOnToAnother) {
    eng::AudioSource& tick = source("blip");
    eng::AudioSource& music = source("hum", true);
    tick.play();
    const int channel = tick.channel();
    // The channel must be free before the music starts, or the music would get a different one and
    // the test would prove nothing.
    ASSERT_TRUE(waitUntilQuiet(audio, channel));
    music.play();
    ASSERT_EQ(music.channel(), channel) << "the mixer hands out the lowest free channel";
    EXPECT_FALSE(tick.isPlaying());
    // Neither call may act on the channel number that tick once had, since it now carries the
    // music.
    tick.stop();
    tick.pause();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(Mix_Paused(channel), 0);
}

TEST_F(MixingSource, ClipFromOutsideTheLibraryPlaysToo) {
    auto& s = world.create("custom").addComponent<eng::AudioSource>();
    auto clip = std::make_shared<eng::AudioClip>();
    // Long enough to be still sounding when the checks below look at it.
    clip->samples.assign(44100, 1000);
    s.clip = clip;
    s.play();
    EXPECT_GE(s.channel(), 0);
    EXPECT_TRUE(s.isPlaying());
}

TEST(AudioDevice, OneShotReachesTheOutput) {
    // One file per process: suites of other builds on the same machine record at the same time.
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("engine-audio-disk-test-" + std::to_string(getpid()) + ".raw");
    std::filesystem::remove(out);
    {
        ScopedEnv driver("SDL_AUDIODRIVER", "disk");
        ScopedEnv file("SDL_DISKAUDIOFILE", out.string());
        eng::log::clearCapture();
        eng::AudioSystem audio(false);
        // An SDL build may lack the disk driver, and then there is no recording to examine.
        if (!audio.hasDevice()) GTEST_SKIP() << "SDL's disk audio driver is not available here";
        audio.addClips(test::kClips);
        const int channel = audio.play(*audio.clip("tone"), false, 1);
        ASSERT_GE(channel, 0);
        ASSERT_TRUE(waitUntilQuiet(audio, channel));
    }
    // The block above has ended, so the audio system is gone before its recording is read.
    std::ifstream in(out, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(out);
    // Two bytes make one sample, and an odd byte at the end is dropped: 7 bytes give 3 samples,
    // and 6 bytes are copied.
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    int nonZero = 0, peak = 0;
    for (int16_t s : samples) {
        nonZero += s != 0;
        // Widened to int because the magnitude of -32768 does not fit in 16 bits.
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    // 0.4 s of stereo at 44.1 kHz is about 35 000 samples, nearly all of them sounding.
    EXPECT_GT(nonZero, 20000);
    // The two bounds ask for a clearly audible peak that still stays below full scale.
    EXPECT_GT(peak, 10000);
    EXPECT_LT(peak, 32767);
}

} // namespace
