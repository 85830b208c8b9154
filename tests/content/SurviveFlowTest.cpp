// Scripted survive games on the real scene: what a player does, and what the game must answer.
#include "PlaySession.h"
#include "content/Templates.h"
#include "game/blocks/BlockHP.h"
#include "game/modes/ScoreManager.h"
#include "game/modes/SurviveModeController.h"

#include <gtest/gtest.h>

namespace {

using test::PlaySession;

// Plays survive games from the start panel through waves, shots, pause, defeat and adverts, and
// checks the labels, the log and the game's own objects. A test places a block in the line of
// fire, loads a kind, fires and steps frames until the shell has struck. The game stands still at
// time scale 0, while the controls still answer taps, which is how paused boards are left again.
// These two helpers look their object up by name on each call, so they also work after a scene has
// been loaded anew.
game::SurviveModeController& survive(PlaySession& s) {
    return *s.world().find("SurviveModeController")->getComponent<game::SurviveModeController>();
}
game::ScoreManager& score(PlaySession& s) {
    return *s.world().find("ScoreManager")->getComponent<game::ScoreManager>();
}

TEST(SurviveFlowTest, TheGameWaitsForTheStartControlThenRuns) {
    PlaySession s;
    EXPECT_EQ(s.timeScale(), 0);
    EXPECT_TRUE(s.shown("GameStartPanel"));
    EXPECT_EQ(s.text("Text_AP"), "60");
    EXPECT_EQ(s.text("Text_AP_G"), "3");
    s.frames(120);
    EXPECT_EQ(s.world().countWithTag("Blocks"), 0u) << "nothing arrives before the start";
    s.start();
    EXPECT_EQ(s.timeScale(), 1);
    EXPECT_FALSE(s.shown("GameStartPanel"));
}

TEST(SurviveFlowTest, ThePauseControlStopsTheGameUntilResumed) {
    PlaySession s;
    s.start();
    // Long enough to pass the first check, a second in, so waves are already running when the game
    // is paused.
    s.frames(70);
    const int wave = survive(s).spawnTimes;
    s.tap("PauseButton");
    EXPECT_EQ(s.timeScale(), 0);
    EXPECT_TRUE(s.shown("PausePanel"));
    // Ten seconds, in which a running game would have called further waves.
    s.frames(600);
    EXPECT_EQ(survive(s).spawnTimes, wave) << "no wave comes while paused";
    s.tap("ResumeButton");
    EXPECT_EQ(s.timeScale(), 1);
    EXPECT_FALSE(s.shown("PausePanel"));
}

TEST(SurviveFlowTest, EachShellKindStrikesAKnownBlockWithItsOwnImpact) {
    // The block starts with 7 hit points: the plain kinds take 1 and the others 2. Each point
    // taken scores 1, so a block left with 5 gives a score of 2.
    const struct {
        int kind;
        const char* impact;
        int hpAfter;
    } cases[] = {{1, "AP", 6}, {2, "APG", 5}, {3, "HE", 6}, {4, "HEG", 5}};
    for (const auto& c : cases) {
        // A new session for each kind starts the score at 0 and clears the captured log, which the
        // count of shots below relies on.
        PlaySession s;
        s.start();
        eng::GameObject& block = s.world().instantiate(content::templates().blocks[4], {0, 0.6f, 0}, 0);
        auto* hp = block.getComponent<game::BlockHP>();
        s.load(c.kind);
        EXPECT_EQ(s.tank().loadType, c.kind);
        s.tap("ButtonFire");
        bool impactSeen = false;
        for (int f = 0; f < 40; ++f) {
            // The impact object may vanish before the 40 frames are over, so it is looked for
            // after each one.
            s.frames(1);
            impactSeen |= s.world().find(c.impact) != nullptr;
        }
        EXPECT_TRUE(impactSeen) << c.impact;
        EXPECT_EQ(hp->blockHP, c.hpAfter) << c.impact;
        EXPECT_EQ(score(s).ScoreThis, 7 - c.hpAfter) << c.impact;
        EXPECT_EQ(eng::log::count("開火！"), 1);
    }
}

TEST(SurviveFlowTest, ADestroyedGoldBlockScoresAndPaysAmmunition) {
    PlaySession s;
    s.start();
    s.tank().BulletAmountSet(10, 0, 10, 0);
    eng::GameObject& gold = s.world().instantiate(content::templates().goldBlocks[0], {0, 0.6f, 0}, 0);
    // The handle turns false once the block is destroyed; the reference must not be used after
    // that.
    const eng::ObjectHandle handle = gold.handle();
    s.load(1);
    s.tap("ButtonFire");
    bool pickupSeen = false;
    for (int f = 0; f < 40; ++f) {
        s.frames(1);
        pickupSeen |= s.world().find("GetAmmoText") != nullptr;
    }
    EXPECT_FALSE(handle) << "the block is gone";
    EXPECT_TRUE(pickupSeen) << "a pickup text rose over it";
    // The least a kill can give: 1 for the last hit point and 2 for the kill.
    EXPECT_GE(score(s).ScoreThis, 3);
    const auto& t = s.tank();
    // AP is counted from 9, not 10, because the shot used one shell. A payout of 5 AP, for
    // example, would leave 14 and count as 5.
    const int paid = (t.bulletAP - 9) + t.bulletAP_G + (t.bulletHE - 10) + t.bulletHE_G;
    EXPECT_GE(paid, 5) << "every row of the payout table adds at least 5";
}

TEST(SurviveFlowTest, WavesArriveOnTheirSchedule) {
    PlaySession s;
    s.start();
    // Together with the frame that start adds, this stops just short of the first check.
    s.frames(58);
    EXPECT_EQ(survive(s).spawnTimes, 0);
    s.frames(62); // the first check, a second in, finds an empty field and calls wave 0 at once
    EXPECT_EQ(survive(s).spawnTimes, 1);
    EXPECT_EQ(s.world().countWithTag("Blocks"), 45u) << "ten rows of 5 and 4";
    EXPECT_EQ(s.text("WaveText"), "   WAVE: 001");
    // Half a second more than the three between the waves, so the test does not hang on the exact
    // frame.
    s.frames(3 * 60 + 30);
    EXPECT_EQ(survive(s).spawnTimes, 2) << "wave 1 three seconds later";
    // An A row has 5 blocks and a B row 4, so the new wave adds 5 + 4 + 5 = 14.
    EXPECT_EQ(s.world().countWithTag("Blocks"), 45u + 14u) << "three rows: A, B, A";
}

TEST(SurviveFlowTest, ABlockAtTheLoseLinePausesTheGameUnderTheDieBoard) {
    PlaySession s;
    s.start();
    int frames = 0;
    // The limit of 6000 frames, 100 seconds, ends the loop if the field never reaches the bottom.
    while (s.timeScale() > 0 && frames < 6000) {
        s.frames(1);
        ++frames;
    }
    ASSERT_EQ(s.timeScale(), 0) << "the field reached the bottom";
    EXPECT_TRUE(eng::log::contains("you die"));
    EXPECT_TRUE(s.shown("DieBoard"));
    // No shot was fired, so both scores are 0.
    EXPECT_EQ(s.text("FinalScore"), "SCORE:\n0\nHiGH SCORE:\n0");
    s.frames(30);
    EXPECT_EQ(s.timeScale(), 0) << "it stays paused";

    // The menu scene is not in the game yet: the button says so in the log and changes nothing.
    s.expectLogLine("error: cannot load scene \"MenuScene\": no scene of that name is registered");
    s.tap("MenuButton");
    EXPECT_EQ(s.world().activeSceneName(), "SurviveModeScene") << "a missing menu leaves the game as it was";
    s.tap("RetryButton");
    EXPECT_TRUE(s.shown("GameStartPanel")) << "retry starts a fresh survive game";
    EXPECT_EQ(s.timeScale(), 0);
}

TEST(SurviveFlowTest, TheHighScoreIsSavedAndReadBackAfterARestart) {
    // The process number keeps test runs at the same time out of each other's folder; clearing it
    // first removes records left under the same number.
    const auto dir = std::filesystem::temp_directory_path() / ("tankgame-high-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    {
        // This session has to end before the next one opens, so that the second can get the score
        // only from the folder.
        PlaySession s(dir);
        s.start();
        s.world().instantiate(content::templates().blocks[0], {0, 0.6f, 0}, 0);
        s.load(1);
        s.tap("ButtonFire");
        s.frames(40);
        ASSERT_EQ(score(s).ScoreHigh, 3) << "one block of 1 hit point: 1 for the hit and 2 for the kill";
    }
    PlaySession again(dir);
    again.frames(1);
    EXPECT_EQ(score(again).ScoreHigh, 3);
    EXPECT_EQ(score(again).ScoreThis, 0);
    EXPECT_EQ(score(again).scTEXT->text, "SCORE:\n0\nHiGH SCORE:\n3") << "the die board's score text";
    std::filesystem::remove_all(dir);
}

// Brings the game to the advert board: the single AP shell is fired, then a second press finds the
// kind empty. The test framework builds a new fixture, and with it a new session, for each test.
struct AdvertFlowTest : ::testing::Test {
    PlaySession s;
    void SetUp() override {
        s.start();
        s.tank().BulletAmountSet(1, 0, 0, 0);
        s.load(1);
        s.tap("ButtonFire");
        s.tap("ButtonFire");
    }
};

TEST_F(AdvertFlowTest, AnEmptyKindOpensTheBoardAndPauses) {
    EXPECT_TRUE(eng::log::contains("該種砲彈已無殘彈"));
    EXPECT_TRUE(s.shown("AD"));
    EXPECT_EQ(s.timeScale(), 0);
    EXPECT_EQ(s.text("Text_AP"), "0");
}

TEST_F(AdvertFlowTest, AFinishedAdvertPaysAndResumes) {
    // The outcome must be queued before the tap, which is what makes the client show the advert.
    s.ads->queueOutcome(eng::ShowResult::Finished);
    s.tap("WatchButton");
    s.frames(2);
    EXPECT_TRUE(eng::log::contains("AD Finished."));
    // All four kinds stood at 0, so the labels show the bare reward.
    EXPECT_EQ(s.text("Text_AP"), "10");
    EXPECT_EQ(s.text("Text_AP_G"), "3");
    EXPECT_EQ(s.text("Text_HE"), "10");
    EXPECT_EQ(s.text("Text_HE_G"), "3");
    EXPECT_FALSE(s.shown("AD"));
    EXPECT_EQ(s.timeScale(), 1);
    EXPECT_EQ(s.tank().loadType, 1) << "the kind stays loaded";
}

TEST_F(AdvertFlowTest, ASkippedAdvertPaysNothingAndTheBoardStays) {
    s.ads->queueOutcome(eng::ShowResult::Skipped);
    s.tap("WatchButton");
    s.frames(2);
    EXPECT_TRUE(eng::log::contains("AD Skipped."));
    EXPECT_EQ(s.text("Text_AP"), "0");
    EXPECT_TRUE(s.shown("AD"));
    EXPECT_EQ(s.timeScale(), 0);
}

TEST_F(AdvertFlowTest, TheBoardsCloseControlResumesWithoutAReward) {
    s.tap("CloseButton");
    EXPECT_FALSE(s.shown("AD"));
    EXPECT_EQ(s.timeScale(), 1);
    EXPECT_EQ(s.text("Text_AP"), "0");
}

} // namespace
