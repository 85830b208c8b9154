// A survive game that leaves the player's sight, is played on the keyboard, and is paused from the
// pause panel's switches: what a desktop or phone player sees.
#include "PlaySession.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/InputScript.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Animator.h"
#include "game/modes/SurviveModeController.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <unistd.h>

namespace {

using eng::Key;
using test::PlaySession;

// Looks the controller up afresh on each call, so the count is the live one. It needs a world that
// already holds the SurviveModeController object.
int wave(PlaySession& s) {
    return s.world().find("SurviveModeController")->getComponent<game::SurviveModeController>()->spawnTimes;
}

// The key has to be down while a frame runs, or the step has nothing to see. The second frame runs
// with it released, so a following press of the same key is a new one. One press therefore costs
// two frames of game time.
void press(PlaySession& s, Key key) {
    s.engine->input().setKey(key, true);
    s.frames(1);
    s.engine->input().setKey(key, false);
    s.frames(1);
}

// Runs a script whose frame numbers count from the session's current frame.
struct Scripted {
    // Rewrites each line's leading frame number before parsing. With the session at frame 72, "0
    // focus-lost" becomes "72 focus-lost" and "600 focus-gained" becomes "672 focus-gained".
    explicit Scripted(PlaySession& s, const std::string& lines) {
        std::string error;
        std::string shifted;
        std::istringstream in(lines);
        // Reading a number is the loop condition, so it ends at the end of the text and also at
        // the first line that does not start with one. The rest of the line keeps its leading
        // space, which is why the sum below is joined to it without a separator.
        for (long frame; in >> frame;) {
            std::string rest;
            std::getline(in, rest);
            shifted += std::to_string(frame + s.engine->frame()) + rest + "\n";
        }
        script = eng::InputScript::parse(shifted, "away.txt", error);
        EXPECT_TRUE(script) << error;
        // The engine is handed the address of the script held in this object, so the object must
        // stay in scope for as long as frames are stepped.
        s.engine->setInputScript(&*script);
    }
    std::optional<eng::InputScript> script;
};

// Both ways of leaving sight run through the same steps, each in a session of its own. The events
// come from an input script, so they arrive during stepped frames as they would in play.
TEST(AwayTest, LeavingSightMidGamePausesUnderThePanelUntilThePlayerResumes) {
    for (const char* away : {"focus-lost", "minimised"}) {
        PlaySession s;
        s.start();
        s.frames(70);
        const int before = wave(s);
        // Wrapped in a string_view so that the text is compared; two plain character pointers
        // would compare addresses.
        const char* back = std::string_view(away) == "focus-lost" ? "focus-gained" : "restored";
        Scripted script(s, fmt::format("0 {}\n600 {}\n", away, back));
        s.frames(1);
        EXPECT_EQ(s.timeScale(), 0) << away;
        EXPECT_TRUE(s.shown("PausePanel")) << away;
        // Together with the single frame above, this carries the session past the scripted return
        // at offset 600. The checks below thus see about 100 frames of a game that is back in
        // sight and still held.
        s.frames(700);
        EXPECT_EQ(wave(s), before) << away << ": no wave comes while the game is away";
        EXPECT_EQ(s.timeScale(), 0) << away << ": coming back does not resume by itself";
        EXPECT_TRUE(s.shown("PausePanel")) << away;
        s.tap("ResumeButton");
        EXPECT_EQ(s.timeScale(), 1) << away;
        EXPECT_FALSE(s.shown("PausePanel")) << away;
    }
}

// Two boards that hold the game by themselves are tried: the start panel before play begins, and
// the advert board during play.
TEST(AwayTest, AGameAlreadyHeldStillOpensNoPanel) {
    // Resuming from a panel opened here would set the game running beneath the board.
    PlaySession atStart;
    atStart.engine->input().sight(eng::Input::SightEvent::FocusLost);
    atStart.frames(2);
    EXPECT_FALSE(atStart.shown("PausePanel")) << "under the start panel";
    EXPECT_TRUE(atStart.shown("GameStartPanel"));

    PlaySession underAdvert;
    underAdvert.start();
    // With every shell count at zero, loading kind 1 and pressing fire brings up the AD board. The
    // rest of this part depends on that board, hence the ASSERT.
    underAdvert.tank().BulletAmountSet(0, 0, 0, 0);
    underAdvert.load(1);
    underAdvert.tap("ButtonFire");
    ASSERT_TRUE(underAdvert.shown("AD"));
    underAdvert.engine->input().sight(eng::Input::SightEvent::Minimised);
    underAdvert.frames(2);
    EXPECT_FALSE(underAdvert.shown("PausePanel")) << "under the advert board";
    EXPECT_EQ(underAdvert.timeScale(), 0);
    // Closing the board alone must bring the time scale back to 1. A second pause taken while the
    // game was out of sight would leave it at 0 here.
    underAdvert.tap("CloseButton");
    EXPECT_EQ(underAdvert.timeScale(), 1);
}

// The pause comes first and the loss of focus second. One tap on resume must be enough, so the two
// reasons to hold the game may not add up.
TEST(AwayTest, APausedGameThatLeavesSightStaysPausedWithItsPanel) {
    PlaySession s;
    s.start();
    s.tap("PauseButton");
    s.engine->input().sight(eng::Input::SightEvent::FocusLost);
    s.frames(2);
    EXPECT_TRUE(s.shown("PausePanel"));
    s.tap("ResumeButton");
    EXPECT_EQ(s.timeScale(), 1);
}

// One session runs through driving, turning, loading and firing in that order, and each part
// starts from the state the one before it left.
TEST(KeyboardPlayTest, TheKeysDriveTurnLoadAndFire) {
    PlaySession s;
    s.start();
    const float x0 = s.tank().transform().position().x;
    s.engine->input().setKey(Key::A, true);
    s.frames(10);
    s.engine->input().setKey(Key::A, false);
    EXPECT_LT(s.tank().transform().position().x, x0 - 0.4f) << "A drives left";
    s.engine->input().setKey(Key::D, true);
    // Twice as many frames as the drive to the left: about half of them only make up the way back
    // to x0, and the rest must carry the tank more than 0.4 beyond it.
    s.frames(20);
    s.engine->input().setKey(Key::D, false);
    EXPECT_GT(s.tank().transform().position().x, x0 + 0.4f) << "D drives right";

    eng::Transform* turret = s.tank().transform().find("Conon");
    s.engine->input().setKey(Key::Left, true);
    s.frames(20);
    s.engine->input().setKey(Key::Left, false);
    EXPECT_NEAR(turret->localRotation(), 20, 1) << "Left turns the turret left";
    s.engine->input().setKey(Key::Right, true);
    // The turret moves about one degree a frame. From 20, forty frames to the right pass through 0
    // to -20, which localRotation reports as 340.
    s.frames(40);
    s.engine->input().setKey(Key::Right, false);
    EXPECT_NEAR(turret->localRotation(), 340, 1) << "Right turns it right";

    const struct {
        Key key;
        int loadType;
    } loads[] = {{Key::F1, 1}, {Key::F2, 2}, {Key::F3, 3}, {Key::F4, 4}};
    // Each round opens the box with S and closes it again by choosing a kind, so the next S finds
    // it closed. The fifteen frames between show that the box stays open until a choice is made.
    for (const auto& l : loads) {
        press(s, Key::S);
        s.frames(15);
        EXPECT_TRUE(s.world().find("AmmoBox")->getComponent<eng::Animator>()->getBool("isOpen"));
        press(s, l.key);
        EXPECT_EQ(s.tank().loadType, l.loadType) << eng::keyName(l.key);
        EXPECT_FALSE(s.world().find("AmmoBox")->getComponent<eng::Animator>()->getBool("isOpen"));
    }
    // The last round left load type 4 in place, so the shot has to come out of bulletHE_G. The
    // count is taken before firing to compare against.
    const int heGold = s.tank().bulletHE_G;
    press(s, Key::Space);
    // Exactly one line also proves that none of the driving, turning and loading above fired a
    // shell.
    EXPECT_EQ(eng::log::count("開火！"), 1);
    EXPECT_EQ(s.tank().bulletHE_G, heGold - 1) << "Space fires the loaded kind";
}

// P is pressed twice, once to pause and once to resume. In between, a drive key and the fire key
// are tried on the held game.
TEST(KeyboardPlayTest, PPausesAndResumesAndTheKeysRestWhilePaused) {
    PlaySession s;
    s.start();
    press(s, Key::P);
    EXPECT_EQ(s.timeScale(), 0);
    EXPECT_TRUE(s.shown("PausePanel"));
    const float x0 = s.tank().transform().position().x;
    s.engine->input().setKey(Key::A, true);
    s.frames(10);
    s.engine->input().setKey(Key::A, false);
    press(s, Key::Space);
    // Exact equality is meant here: with the game held, ten frames of A may not move the tank by
    // even a rounding step.
    EXPECT_EQ(s.tank().transform().position().x, x0);
    EXPECT_EQ(eng::log::count("開火！"), 0);
    press(s, Key::P);
    EXPECT_EQ(s.timeScale(), 1);
    EXPECT_FALSE(s.shown("PausePanel"));
}

TEST(KeyboardPlayTest, PlayKeysAreNoDeveloperShortcutsWithoutDeveloperMode) {
    // The developer keys stay quiet for a player: only the play set acts.
    PlaySession s;
    s.start();
    const int ap = s.tank().bulletAP;
    // The game is running, so a shortcut that slipped through would show as a fire line, a load
    // type other than 0 or a changed AP count.
    for (Key k : {Key::X, Key::Z, Key::Num1, Key::Num0})
        press(s, k);
    EXPECT_EQ(eng::log::count("開火！"), 0);
    EXPECT_EQ(s.tank().loadType, 0);
    EXPECT_EQ(s.tank().bulletAP, ap);
}

// Each test gets a fresh session that is already started and then paused through the button, so
// the panel's controls can be tapped straight away.
struct PausePanelTest : ::testing::Test {
    PlaySession s;
    void SetUp() override {
        s.start();
        s.tap("PauseButton");
    }
    eng::PreferenceStore& store() { return *s.world().service<eng::PreferenceStore>(); }
    // Found by tag, not by object name. The lookup is repeated on each call, so no pointer is kept
    // between taps.
    eng::AudioSource& music() { return *s.world().findWithTag("BGM")->getComponent<eng::AudioSource>(); }
};

TEST_F(PausePanelTest, TheMusicSwitchWritesItsKeyAndHoldsTheMusic) {
    EXPECT_EQ(s.text("MusicButton"), "MUSIC ON");
    ASSERT_TRUE(music().isPlaying());
    s.tap("MusicButton");
    // The fallback of -1 is neither on nor off, so a key that was never written fails the check
    // and cannot pass for a 0.
    EXPECT_EQ(store().getInt("MusicOn", -1), 0);
    EXPECT_EQ(s.text("MusicButton"), "MUSIC OFF");
    EXPECT_TRUE(music().isPaused());
    s.tap("MusicButton");
    EXPECT_EQ(store().getInt("MusicOn", -1), 1);
    EXPECT_EQ(s.text("MusicButton"), "MUSIC ON");
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(s.timeScale(), 0) << "the switches leave the game paused";
}

TEST_F(PausePanelTest, TheSoundSwitchWritesItsKey) {
    EXPECT_EQ(s.text("SoundButton"), "SOUND ON");
    s.tap("SoundButton");
    EXPECT_EQ(store().getInt("SoundOn", -1), 0);
    EXPECT_EQ(s.text("SoundButton"), "SOUND OFF");
    s.tap("SoundButton");
    EXPECT_EQ(store().getInt("SoundOn", -1), 1);
    EXPECT_EQ(s.text("SoundButton"), "SOUND ON");
}

TEST_F(PausePanelTest, AStrangeStoredValueIsLeftAlone) {
    // A value that is neither 0 nor 1 has no opposite to switch to, so the tap must leave the 5 in
    // the store.
    store().setInt("SoundOn", 5);
    s.tap("SoundButton");
    EXPECT_EQ(store().getInt("SoundOn", -1), 5);
}

TEST_F(PausePanelTest, TheMenuControlLeavesForTheMenuAtFullSpeed) {
    bool menuBuilt = false;
    // This builder only raises a flag, by reference, so the test can tell that the scene was built
    // and not merely named as active.
    s.world().registerScene("MenuScene", [&](eng::World&) { menuBuilt = true; });
    s.tap("PauseMenuButton");
    EXPECT_TRUE(menuBuilt);
    EXPECT_EQ(s.world().activeSceneName(), "MenuScene");
    // The pause had set the time scale to 0. It has to be back at 1 on leaving, or the menu would
    // start out frozen.
    EXPECT_EQ(s.timeScale(), 1);
}

// Here the music has not played when the switch is turned on, so the switch must start it;
// resuming a paused source would not be enough.
TEST(MusicSwitchTest, MusicSwitchedOffBeforeTheGameStartsBeginsWhenSwitchedOn) {
    // The process id in the name keeps test processes that run side by side out of each other's
    // stored keys. The folder is also emptied first, in case an earlier run left one of the same
    // name.
    const auto dir = std::filesystem::temp_directory_path() / ("tank-music-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    { eng::PreferenceStore::open(dir)->setInt("MusicOn", 0); }
    {
        // The session opens the folder in which MusicOn was just stored as 0, so it starts with
        // the music switched off.
        PlaySession s(dir);
        s.start();
        s.tap("PauseButton");
        auto& music = *s.world().findWithTag("BGM")->getComponent<eng::AudioSource>();
        EXPECT_FALSE(music.isPlaying());
        EXPECT_EQ(s.text("MusicButton"), "MUSIC OFF");
        s.tap("MusicButton");
        EXPECT_TRUE(music.isPlaying());
    }
    // The inner block has ended the session by now, so the folder is deleted only after its user
    // is gone.
    std::filesystem::remove_all(dir);
}

} // namespace
