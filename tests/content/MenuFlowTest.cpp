// The main menu and the way between scenes, played on the real scenes: the switches and what they
// make of a tampered store, the high score, the stage set with its clear marks, the backdrop, the
// one music player, Escape, the die board's way back, the record wipe, and the first scene.
#include "PlaySession.h"
#include "content/Templates.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Services.h"
#include "game/contracts/Contracts.h"
#include "game/frontend/MenuSceneController.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace prefs = game::prefs;
using game::MenuSceneController;

class MenuTest : public ::testing::Test {
  protected:
    // Opens on the look-book, which has no music player, so that records can be set before the
    // menu's first visit.
    test::PlaySession play{{}, 3, {.scene = "Showcase", .records = {}, .musicPlayer = false}};

    eng::PreferenceStore& store() { return eng::prefs(play.world()); }
    // Two frames after the load let the menu's objects start and fill their labels. It may be
    // called again with the menu already open: the scene is then loaded anew and reads the store
    // again.
    void openMenu() {
        play.world().loadSceneNow(game::scenes::kMenu);
        play.frames(2);
    }
    // Looked up on each call because a scene load replaces the controller. A reference kept across
    // a load would dangle.
    MenuSceneController& menu() {
        eng::GameObject* o = play.world().find("MenuSceneController");
        EXPECT_NE(o, nullptr) << "not in the menu";
        return *o->getComponent<MenuSceneController>();
    }
    // A label that no longer exists reads as "<gone>", which keeps it apart from one whose text is
    // empty.
    static std::string textOf(const eng::Ref<eng::Text>& label) { return label ? label->text : "<gone>"; }
    std::vector<eng::GameObject*> musicPlayers() { return play.world().findAllWithTag(game::tags::kBgm); }
    // The tests rely on there being one player. With none, at(0) throws instead of reading past
    // the end of the vector.
    eng::AudioSource& music() {
        auto players = musicPlayers();
        EXPECT_EQ(players.size(), 1u);
        return *players.at(0)->getComponent<eng::AudioSource>();
    }
    // Which of the eight buttons are shown, in menuButtons order.
    std::vector<bool> shownButtons() {
        std::vector<bool> shown;
        for (const auto& b : menu().menuButtons)
            shown.push_back(b && b->gameObject().activeSelf());
        return shown;
    }
    // The ASSERT leaves only this helper when it fails; the calling test carries on, with the
    // failure recorded.
    void leaveForSurvive() {
        play.tap("SurviveModeButton");
        ASSERT_EQ(play.world().activeSceneName(), game::scenes::kSurviveMode);
    }
};

// The first four buttons form the main set and the last four the stage set. The two lists are
// exact opposites, so a button shown in both sets, or in neither, fails the comparison.
const std::vector<bool> kMainSet{true, true, true, true, false, false, false, false};
const std::vector<bool> kStageSet{false, false, false, false, true, true, true, true};

TEST_F(MenuTest, FreshInstallSwitchesOnWritesBothKeysAndShowsNoHighScore) {
    openMenu();
    EXPECT_EQ(textOf(menu().musicText), "MUSIC ON");
    EXPECT_EQ(textOf(menu().soundText), "SOUND ON");
    EXPECT_EQ(textOf(menu().highScoreText), "");
    EXPECT_TRUE(store().hasKey(prefs::kMusicOn));
    EXPECT_TRUE(store().hasKey(prefs::kSoundOn));
    // With -1 as the fallback, a 1 here can only have been written by the menu, not supplied by
    // the reader.
    EXPECT_EQ(store().getInt(prefs::kMusicOn, -1), 1);
    EXPECT_EQ(store().getInt(prefs::kSoundOn, -1), 1);
    EXPECT_EQ(shownButtons(), kMainSet);
    for (const auto* mark : {&menu().cleraText1, &menu().cleraText2, &menu().cleraText3})
        EXPECT_EQ(textOf(*mark), "") << "the clear marks stay empty until the stage set is opened";
    EXPECT_EQ(play.world().time().targetFrameRate(), 60);
    EXPECT_TRUE(music().isPlaying());
}

TEST_F(MenuTest, StoredSwitchValuesOtherThanOneReadAsOffAndAreWrittenBackAsZero) {
    const struct {
        std::string_view key;
        int stored;
        int written;
        const char* label;
    } cases[] = {
        {prefs::kMusicOn, 5, 0, "MUSIC OFF"}, {prefs::kMusicOn, -1, 0, "MUSIC OFF"},
        {prefs::kMusicOn, 0, 0, "MUSIC OFF"}, {prefs::kMusicOn, 1, 1, "MUSIC ON"},
        {prefs::kSoundOn, 5, 0, "SOUND OFF"}, {prefs::kSoundOn, 1, 1, "SOUND ON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        // Removes what the previous case wrote back, so each row starts from one stored key. The
        // other switch then takes its default.
        store().deleteAll();
        store().setInt(c.key, c.stored);
        // Loading the menu is what corrects the stored value: 5 becomes 0, and 1 stays 1.
        openMenu();
        EXPECT_EQ(store().getInt(c.key, -1), c.written);
        const bool isMusic = c.key == prefs::kMusicOn;
        EXPECT_EQ(textOf(isMusic ? menu().musicText : menu().soundText), c.label);
    }
}

TEST_F(MenuTest, MusicStoredAsFiveStartsThePlayerPausedAndTheSwitchResumesIt) {
    // Stored before the first visit because the music player is created then and takes its
    // starting state from the setting.
    store().setInt(prefs::kMusicOn, 5);
    openMenu();
    EXPECT_TRUE(music().isPaused()) << "the music player reads the tampered value as off";
    // Opening the menu has already turned the 5 into 0, so this tap is an ordinary switch from 0
    // to 1. The second tap brings it back to 0 and pauses the music again.
    play.tap("MusicButton");
    EXPECT_EQ(store().getInt(prefs::kMusicOn, -1), 1);
    EXPECT_EQ(textOf(menu().musicText), "MUSIC ON");
    EXPECT_TRUE(music().isPlaying()) << "resumed where it was paused";
    play.tap("MusicButton");
    EXPECT_EQ(store().getInt(prefs::kMusicOn, -1), 0);
    EXPECT_EQ(textOf(menu().musicText), "MUSIC OFF");
    EXPECT_TRUE(music().isPaused());
}

// A tap acts on a stored 0 or 1. With 7 in the store, the value, the label and the music stay as
// they were. This differs from opening the menu, which rewrites such a value to 0.
TEST_F(MenuTest, SwitchesLeaveAValueTamperedWhileTheMenuIsOpenAlone) {
    openMenu();
    store().setInt(prefs::kMusicOn, 7);
    store().setInt(prefs::kSoundOn, 7);
    play.tap("MusicButton");
    play.tap("SoundButton");
    EXPECT_EQ(store().getInt(prefs::kMusicOn, -1), 7);
    EXPECT_EQ(store().getInt(prefs::kSoundOn, -1), 7);
    EXPECT_EQ(textOf(menu().musicText), "MUSIC ON");
    EXPECT_TRUE(music().isPlaying());
}

TEST_F(MenuTest, SoundSwitchFlipsTheSavedSetting) {
    openMenu();
    // The fresh store was given a 1 when the menu opened, so the first tap switches off.
    play.tap("SoundButton");
    EXPECT_EQ(store().getInt(prefs::kSoundOn, -1), 0);
    EXPECT_EQ(textOf(menu().soundText), "SOUND OFF");
    play.tap("SoundButton");
    EXPECT_EQ(store().getInt(prefs::kSoundOn, -1), 1);
    EXPECT_EQ(textOf(menu().soundText), "SOUND ON");
}

// Shorter scores are padded with zeros to nine digits: 12345 becomes 000,012,345. A tenth digit is
// not cut off but gets a group of its own in front, unpadded, as in 1,234,567,890.
TEST(MenuHighScore, NineDigitsInGroupsOfThreeAndNothingAtZero) {
    const std::pair<int, const char*> cases[] = {
        {0, ""},
        {1, "HighScore : 000,000,001"},
        {12345, "HighScore : 000,012,345"},
        {1234567, "HighScore : 001,234,567"},
        {999999999, "HighScore : 999,999,999"},
        {1234567890, "HighScore : 1,234,567,890"},
    };
    for (const auto& [score, text] : cases)
        EXPECT_EQ(MenuSceneController::HighScoreText(score), text) << score;
}

TEST_F(MenuTest, TheSavedHighScoreShowsUnderTheTitle) {
    // Saved before the menu opens, since a label that is already filled does not follow later
    // changes in the store.
    store().setInt(prefs::kSurviveScoreHigh, 1234567);
    openMenu();
    EXPECT_EQ(textOf(menu().highScoreText), "HighScore : 001,234,567");
}

TEST_F(MenuTest, StageSetShowsTheClearMarksOfTheRecordedWinsAndSwapsBack) {
    store().setInt(prefs::kStage10Clear, 1);
    store().setInt(prefs::kStage20Clear, 2); // only 1 counts as a win
    store().setInt(prefs::kStage30Clear, 1);
    openMenu();
    play.tap("StageModeButton");
    EXPECT_TRUE(menu().showStageMode);
    EXPECT_EQ(shownButtons(), kStageSet);
    EXPECT_EQ(textOf(menu().cleraText1), "Easy is clear.");
    EXPECT_EQ(textOf(menu().cleraText2), "");
    EXPECT_EQ(textOf(menu().cleraText3), "Hard is clear.");

    // Changed while the stage set is open, so the second mark can appear only if the way back
    // reads the store again.
    store().setInt(prefs::kStage20Clear, 1);
    play.tap("StageBackButton");
    EXPECT_EQ(shownButtons(), kMainSet);
    EXPECT_EQ(textOf(menu().cleraText2), "Normal is clear.") << "the way back rewrites the marks too";
}

TEST_F(MenuTest, EachDifficultyWritesItsFirstStageAndAsksForTheStageScene) {
    // The stages a difficulty starts from lie ten apart: 1, 11 and 21.
    const std::pair<const char*, int> cases[] = {{"EasyButton", 1}, {"NormalButton", 11}, {"HardButton", 21}};
    for (const auto& [button, first] : cases) {
        SCOPED_TRACE(button);
        // The menu is opened again for each button, because the previous tap may have left it and
        // had in any case switched it to the stage set.
        openMenu();
        // Without this, a refusal logged for an earlier button would count for the present one.
        eng::log::clearCapture();
        play.tap("StageModeButton");
        play.tap(button);
        EXPECT_EQ(store().getInt(prefs::kStageModeIndex, -1), first);
        // The stage index has to be written in either case. The scene change itself depends on
        // whether a stage scene is registered, so both outcomes are accepted.
        const bool loaded = play.world().activeSceneName() == game::scenes::kStageMode;
        const auto& lines = eng::log::captured();
        const bool refused = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find("cannot load scene \"StageModeScene\"") != std::string::npos;
        });
        EXPECT_TRUE(loaded || refused)
            << "either the stage scene opens or, while it is not there, the load is refused aloud";
    }
}

TEST_F(MenuTest, BackdropBlocksDriftLeftAndGoOncePastMinusFour) {
    openMenu();
    play.frames(300);
    std::vector<eng::GameObject*> blocks = play.world().findAllWithTag(game::tags::kBlocks);
    ASSERT_FALSE(blocks.empty()) << "five seconds of backdrop bring blocks";
    // A block of the test's own at x = 0 gives a known starting point, which the spawned ones do
    // not.
    eng::GameObject& probe = play.world().instantiate(content::templates().blocks[0], {0, 6, 0}, 0);
    // The block is destroyed during the test, so it is followed by a handle, which then gives
    // null, and not by the reference above.
    const eng::ObjectHandle handle = probe.handle();
    play.frames(60);
    ASSERT_TRUE(handle.get());
    EXPECT_NEAR(handle.get()->transform().position().x, -1.0f, 0.02f) << "one unit a second";
    // After the first second the probe is at -1. Three more seconds at 60 frames each bring it to
    // -4, the limit itself.
    play.frames(3 * 60);
    EXPECT_TRUE(handle.get()) << "at -4 it waits for the next spawn call";
    // Blocks are removed when the spawner runs, not when they cross the limit. Sixteen frames are
    // enough to reach its next call.
    play.frames(16);
    EXPECT_FALSE(handle.get()) << "gone at the first spawn call after reaching -4";
    for (eng::GameObject* b : play.world().findAllWithTag(game::tags::kBlocks))
        EXPECT_GT(b->transform().position().x, -4.0f);
}

TEST_F(MenuTest, TheMusicPlayerIsMadeOnceAndOutlivesEverySceneLoad) {
    EXPECT_TRUE(musicPlayers().empty()) << "no music before the first menu visit";
    openMenu();
    ASSERT_EQ(musicPlayers().size(), 1u);
    // Keeps the identity of the first player. A count of one alone would not reveal a player that
    // was destroyed and made again.
    const eng::ObjectHandle first = musicPlayers()[0]->handle();
    EXPECT_TRUE(first.get()->transform().find(game::children::kAmmoSound));
    // Three round trips through survive mode, so the menu's own start runs again each time and has
    // a chance to add a second player.
    for (int visit = 0; visit < 3; ++visit) {
        leaveForSurvive();
        play.press(eng::Key::Escape);
        ASSERT_EQ(play.world().activeSceneName(), game::scenes::kMenu);
        play.frames(2);
    }
    ASSERT_EQ(musicPlayers().size(), 1u);
    EXPECT_EQ(musicPlayers()[0], first.get()) << "the same player, never rebuilt";
    // Counts how often playback was started, which would show a restart that isPlaying cannot.
    EXPECT_EQ(music().playCount(), 1) << "the music never restarted";
}

// The same key means two things: from survive mode it loads the menu without asking to quit, and
// from the menu it asks to quit.
TEST_F(MenuTest, EscapeGoesBackToTheMenuWithTheMusicPlayingAndQuitsFromIt) {
    openMenu();
    leaveForSurvive();
    play.frames(5);
    play.press(eng::Key::Escape);
    EXPECT_EQ(play.world().activeSceneName(), game::scenes::kMenu);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_FALSE(play.world().quitRequested());
    play.press(eng::Key::Escape);
    EXPECT_TRUE(play.world().quitRequested());
}

TEST(MenuEscape, BeforeAnyMenuVisitEscapeDoesNothing) {
    // Straight into survive mode, as --scene does: no menu has made the music player.
    test::PlaySession play{{}, 3, {.scene = "SurviveModeScene", .records = {}, .musicPlayer = false}};
    // With no menu visit there is no music player for the box sound to attach to, so this warning
    // belongs to the setup and is declared as expected.
    play.expectLogLine(
        "warning: ammunition-box sound on \"AmmoBox\": no music player tagged \"BGM\" yet (the menu makes "
        "it), so the box stays silent");
    play.press(eng::Key::Escape);
    play.frames(2);
    EXPECT_EQ(play.world().activeSceneName(), game::scenes::kSurviveMode);
    // Escape must neither load the menu nor fall through to quitting when no menu has been
    // visited.
    EXPECT_FALSE(play.world().quitRequested());
    EXPECT_TRUE(play.world().findAllWithTag(game::tags::kBgm).empty())
        << "survive mode makes no music player";
}

TEST_F(MenuTest, DieBoardMenuButtonLeadsToARunningMenu) {
    openMenu();
    leaveForSurvive();
    play.start();
    // Placed low enough for the game to be lost within the three frames that follow.
    play.world().instantiate(content::templates().blocks[0], {0, -2.1f, 0}, 0);
    play.frames(3);
    ASSERT_TRUE(play.shown("DieBoard"));
    ASSERT_EQ(play.timeScale(), 0.0f);
    play.tap("MenuButton");
    ASSERT_EQ(play.world().activeSceneName(), game::scenes::kMenu);
    // The die board stops time by setting the scale to 0. Had it stayed there after the scene
    // change, the menu would open frozen, with no spawns and no drift.
    EXPECT_EQ(play.timeScale(), 1.0f);
    play.frames(120);
    std::vector<eng::GameObject*> blocks = play.world().findAllWithTag(game::tags::kBlocks);
    ASSERT_FALSE(blocks.empty()) << "the backdrop spawns";
    // A block above the shells' reach shows the drift undisturbed.
    const eng::ObjectHandle probe =
        play.world().instantiate(content::templates().blocks[0], {0, 6, 0}, 0).handle();
    // Half a second at one unit a second takes the probe from 0 to -0.5.
    play.frames(30);
    ASSERT_TRUE(probe.get());
    EXPECT_NEAR(probe.get()->transform().position().x, -0.5f, 0.02f) << "and its blocks drift";
}

TEST_F(MenuTest, HoldingJKLWipesEveryRecordAndSaysSoOnce) {
    // One record each of the score, the language and a colour, the last stored as a float, so that
    // the wipe is seen to reach beyond the menu's own keys.
    store().setInt(prefs::kSurviveScoreHigh, 500);
    store().setInt(prefs::kLangSet, 2);
    store().setFloat(prefs::kTankBodyColor[0], 0.5f);
    openMenu();
    // Cleared after the menu has opened, so the count at the end covers just the time the keys are
    // held.
    eng::log::clearCapture();
    auto& input = play.engine->input();
    for (eng::Key k : {eng::Key::J, eng::Key::K})
        input.setKey(k, true);
    play.frames(3);
    EXPECT_FALSE(store().entries().empty()) << "two of the three keys do nothing";
    input.setKey(eng::Key::L, true);
    play.frames(1);
    EXPECT_TRUE(store().entries().empty());
    // A new entry written while the keys are still down disappears as well, yet the message must
    // still have been logged just once.
    store().setInt(prefs::kSoundOn, 0);
    play.frames(5);
    EXPECT_TRUE(store().entries().empty()) << "the wipe repeats while the keys stay held";
    EXPECT_EQ(eng::log::count("all saved preferences were cleared"), 1);
    // The score shown is the one read when the menu opened, as the wipe touches the store and not
    // the labels.
    EXPECT_EQ(textOf(menu().highScoreText), "HighScore : 000,000,500") << "labels keep their texts";
}

TEST(FirstScene, TheLanguageChoiceOpensOnlyUntilALanguageIsSaved) {
    test::PlaySession play{{}, 3, {.scene = "Showcase", .records = {}, .musicPlayer = false}};
    eng::World& world = play.world();
    auto& store = eng::prefs(world);
    // The language scene is chosen only if it is registered. Where it is absent, an empty one is
    // registered so that the rest of the test can run.
    if (!world.hasScene(game::scenes::kLang)) {
        EXPECT_EQ(content::firstScene(world), game::scenes::kMenu) << "no language scene yet: the menu";
        world.registerScene(game::scenes::kLang, [](eng::World&) {});
    }
    EXPECT_EQ(content::firstScene(world), game::scenes::kLang) << "a first launch";
    // What counts is that the key exists, not its value: 0 and the out-of-range 7 both lead to the
    // menu.
    store.setInt(prefs::kLangSet, 0);
    EXPECT_EQ(content::firstScene(world), game::scenes::kMenu);
    store.setInt(prefs::kLangSet, 7);
    EXPECT_EQ(content::firstScene(world), game::scenes::kMenu) << "a damaged language is still a choice made";
    // Removing the key makes the next launch count as a first one again.
    store.deleteAll();
    EXPECT_EQ(content::firstScene(world), game::scenes::kLang) << "after a record wipe";
}

} // namespace
