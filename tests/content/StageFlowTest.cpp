// Scripted stage games on the real stage scene: how stages follow one another, what a win records,
// and how shells and the aiming line meet the walls.
#include "PlaySession.h"
#include "content/StageLayouts.h"
#include "engine/runtime/Services.h"
#include "game/blocks/BlockHP.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

using test::PlaySession;

// Plays stage games frame by frame and reads the results from shown objects, labels, tags and
// saved records. The first stage is chosen by writing StageModeIndex before the scene loads, since
// the scene reads it as it opens. A test then starts the game, usually empties the stage by
// destroying its blocks, and steps about 60 frames, one second, to reach the check that declares
// the win. A session cannot be copied, so it is returned as a temporary built directly in the
// caller's variable.
PlaySession stageGame(int firstStage) {
    return PlaySession({}, 3, {.scene = "StageModeScene", .records = [firstStage](eng::PreferenceStore& p) {
                                   p.setInt("StageModeIndex", firstStage);
                               }});
}

// Destroys every shown block: the stage on show is left empty.
void clearBlocks(PlaySession& s) {
    for (eng::GameObject* block : s.world().findAllWithTag("Blocks"))
        s.world().destroy(*block);
}

// Starts the game and waits until the first stage has been shown.
void startAndShow(PlaySession& s) {
    // The start itself steps 3 frames, so the stage has 10 in all to appear.
    s.start();
    s.frames(7);
}

// The order AP, AP_G, HE, HE_G must stay the same as in allowance, because the two are compared as
// plain text such as "3/1/2/0".
std::string stock(PlaySession& s) {
    return s.text("Text_AP") + "/" + s.text("Text_AP_G") + "/" + s.text("Text_HE") + "/" +
           s.text("Text_HE_G");
}
std::string allowance(int stage) {
    const content::StageAllowance& a = content::stageLayouts().at(stage).allowance;
    return fmt::format("{}/{}/{}/{}", a.AP, a.AP_G, a.HE, a.HE_G);
}

TEST(StageFlowTest, StartsPausedOnTheSavedStageAndShowsItAfterTheStartControl) {
    PlaySession s = stageGame(11);
    EXPECT_EQ(s.timeScale(), 0);
    EXPECT_EQ(s.text("StageText"), "   Stage: N-01");
    EXPECT_EQ(stock(s), allowance(11)) << "the box shows the stage's allowance while the game waits";
    // Hidden objects are not found by name, so this proves that the stages are not shown, not that
    // they are absent.
    for (int n = 1; n <= 30; ++n)
        EXPECT_FALSE(s.shown(fmt::format("Stage{:02}", n))) << "every stage waits hidden";
    EXPECT_FALSE(s.shown("StageOver"));
    startAndShow(s);
    EXPECT_TRUE(s.shown("Stage11"));
    EXPECT_EQ(s.text("WaveText"), "NORMAL - 01");
    EXPECT_EQ(stock(s), allowance(11));
    EXPECT_EQ(s.world().find("ScoreManager"), nullptr);
    EXPECT_EQ(s.world().findAllWithTag("BGM").size(), 1u)
        << "only the menu makes the music player: the stage scene adds none";
}

TEST(StageFlowTest, AStageWithNoBlocksIsWonByItsFirstCheckOneSecondAfterItShows) {
    PlaySession s = stageGame(3);
    s.start();
    // -1 means not shown yet. Stepping one frame at a time pins down the frame in which the stage
    // appears, which the one-second count below starts from.
    int shownAt = -1;
    for (int f = 0; f < 20 && shownAt < 0; ++f) {
        s.frames(1);
        if (s.shown("Stage03")) shownAt = f;
    }
    ASSERT_GE(shownAt, 0);
    clearBlocks(s);
    // 58 frames stay just short of the 60 that make a second; the 3 that follow carry the game
    // past it.
    s.frames(58);
    EXPECT_TRUE(s.shown("Stage03")) << "no check before a second has passed";
    s.frames(3);
    EXPECT_FALSE(s.shown("Stage03"));
    EXPECT_TRUE(s.shown("Stage04"));
    EXPECT_EQ(s.text("StageText"), "   Stage: E-04");
    EXPECT_EQ(stock(s), allowance(4)) << "the next stage's allowance replaces what was left";
}

TEST(StageFlowTest, AShellInFlightAtAWinIsRemovedAndNeverReachesTheNextStage) {
    PlaySession s = stageGame(1);
    startAndShow(s);
    s.load(1);
    // The blocks go before the shot, so the shell has nothing to hit and is still flying when the
    // win comes. Loading first matters too: it takes 17 frames, which would otherwise run off the
    // time to the check.
    clearBlocks(s);
    s.tap("ButtonFire");
    ASSERT_EQ(s.world().countWithTag("Bullet"), 1u);
    s.frames(60);
    ASSERT_TRUE(s.shown("Stage02"));
    EXPECT_EQ(s.world().countWithTag("Bullet"), 0u);
    std::vector<int> hp;
    for (eng::GameObject* b : s.world().findAllWithTag("Blocks"))
        hp.push_back(b->getComponent<game::BlockHP>()->blockHP);
    // Two seconds give a leftover shell time to arrive. Comparing the whole lists also catches a
    // destroyed block, as the lengths would then differ.
    s.frames(120);
    std::vector<int> after;
    for (eng::GameObject* b : s.world().findAllWithTag("Blocks"))
        after.push_back(b->getComponent<game::BlockHP>()->blockHP);
    EXPECT_EQ(after, hp) << "nothing fired at stage 1 reaches stage 2";
}

TEST(StageFlowTest, WinsOfStagesTenTwentyAndThirtyAreRecorded) {
    // Stage 9 is the counterexample: an ordinary win moves on and writes nothing. Stage 30 has no
    // successor, so the final board takes the place of a next stage.
    const struct {
        int stage;
        std::vector<std::string> written;
        std::string next;
        std::string label;
    } cases[] = {
        {9, {}, "Stage10", "   Stage: E-10"},
        {10, {"Stage10Clear"}, "Stage11", "   Stage: N-01"},
        {20, {"Stage20Clear", "Color2Unlock"}, "Stage21", "   Stage: H-01"},
        {30, {"Stage30Clear", "Color3Unlock"}, "StageOver", "   Stage: --"},
    };
    const char* keys[] = {"Stage10Clear", "Stage20Clear", "Stage30Clear", "Color2Unlock", "Color3Unlock"};
    for (const auto& c : cases) {
        PlaySession s = stageGame(c.stage);
        startAndShow(s);
        clearBlocks(s);
        s.frames(61);
        EXPECT_TRUE(s.shown(c.next)) << "after stage " << c.stage;
        EXPECT_EQ(s.text("StageText"), c.label);
        for (const char* key : keys) {
            // All five keys are read after each win, not just the ones that should be written, so
            // a record made too early fails as well. A missing key reads as 0.
            const bool expected = std::find(c.written.begin(), c.written.end(), key) != c.written.end();
            EXPECT_EQ(eng::prefs(s.world()).getInt(key, 0), expected ? 1 : 0)
                << key << " after stage " << c.stage;
        }
    }
}

TEST(StageFlowTest, TheFinalBoardShowsWhichDifficultiesAreCleared) {
    // Built by hand because stageGame writes only the start stage, and this board needs an earlier
    // clear on record.
    PlaySession s({}, 3, {.scene = "StageModeScene", .records = [](eng::PreferenceStore& p) {
                              p.setInt("StageModeIndex", 30);
                              p.setInt("Stage10Clear", 1);
                          }});
    startAndShow(s);
    clearBlocks(s);
    s.frames(61);
    ASSERT_TRUE(s.shown("StageOver"));
    // The assertion above must come first, since the result of find is dereferenced here.
    eng::Transform& card =
        s.world().find("StageOver")->transform().find("Dim")->find("Card")->gameObject().transform();
    // The rows each have a child named Mark, so the search has to go through the row to reach the
    // right one.
    auto mark = [&](const char* row) {
        return card.find(row)->find("Mark")->gameObject().getComponent<eng::Text>()->text;
    };
    // Row1 comes from the record written before the scene opened and Row3 from the win just
    // played; nothing recorded a clear for Row2.
    EXPECT_EQ(mark("Row1"), "CLEARED");
    EXPECT_EQ(mark("Row2"), "NOT YET");
    EXPECT_EQ(mark("Row3"), "CLEARED");
    EXPECT_TRUE(s.shown("MenuButton"));
}

TEST(StageFlowTest, AStartStageOutsideTheStagesShowsNoStage) {
    // 0 and -4 lie below the first stage, 32 and 999 beyond the last.
    for (int index : {0, -4, 32, 999}) {
        PlaySession s = stageGame(index);
        EXPECT_EQ(s.text("StageText"), "   Stage: --") << index;
        startAndShow(s);
        // More than two seconds, so a win check would have had time to bring up a stage.
        s.frames(130);
        for (int n = 1; n <= 30; ++n)
            EXPECT_FALSE(s.shown(fmt::format("Stage{:02}", n))) << index;
        EXPECT_EQ(s.text("StageText"), "   Stage: --");
    }
}

TEST(StageFlowTest, AShellBurstsOnAFreeWallAndTheStrikeFlashesThereAndPiercesOn) {
    // Stage 8: a free wall across the middle from x -1.2 to 1.2 at y 1.4, blocks above it.
    PlaySession s = stageGame(8);
    startAndShow(s);
    s.load(1);
    s.frames(2);
    eng::GameObject* end = s.world().find("AimEnd");
    ASSERT_NE(end, nullptr);
    // The line ends 0.1 below the wall at 1.4, so anything from 1.28 to 1.32 passes.
    EXPECT_NEAR(end->transform().position().y, 1.4f - 0.1f, 0.02f) << "the aiming line stops at the wall";
    s.tap("ButtonFire");
    float burstY = 0;
    bool flashed = false;
    // The strike and the flash may be gone again soon, so every frame is looked at. A burstY of 0
    // means not seen yet, which keeps the first sighting and fails the check below if there was
    // none.
    for (int f = 0; f < 30; ++f) {
        s.frames(1);
        if (eng::GameObject* strike = s.world().find("AP"); strike && burstY == 0)
            burstY = strike->transform().position().y;
        flashed |= s.world().find("HitEffect") != nullptr;
    }
    EXPECT_NEAR(burstY, 1.4f, 0.35f) << "the shell burst at the wall";
    EXPECT_TRUE(flashed);
    int damaged = 0;
    for (eng::GameObject* b : s.world().findAllWithTag("Blocks"))
        damaged += b->getComponent<game::BlockHP>()->blockHP < 2 && b->transform().position().x == 0;
    EXPECT_GE(damaged, 1) << "the piercing strike went on through the wall";
}

} // namespace
