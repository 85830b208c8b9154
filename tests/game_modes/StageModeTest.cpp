// Stage mode's rules on small hand-built scenes: label and title formats, and how the stage manager
// goes on past stages that are missing.
#include "game/modes/StageManager.h"
#include "game/modes/StageSet.h"
#include "game/shells/Puncture.h"

#include "tests/game_blocks/GameFixture.h"

#include <fmt/format.h>

namespace {

using game::StageManager;
using game::StageSet;

// Each difficulty has ten stages and counts from 01 again, so 11 reads N-01 and 30 reads H-10. The
// last slot belongs to the final board: stage 31 of 31 gives dashes, but stage 31 of 40 is an
// ordinary slot with no difficulty and yields no label. Zero and negative stages give dashes too.
TEST(StageModeFormatTest, TheStageLabelFollowsTheDifficulty) {
    const struct {
        int stage, slots;
        std::optional<std::string> label;
    } cases[] = {
        {1, 31, "   Stage: E-01"},  {10, 31, "   Stage: E-10"}, {11, 31, "   Stage: N-01"},
        {20, 31, "   Stage: N-10"}, {21, 31, "   Stage: H-01"}, {30, 31, "   Stage: H-10"},
        {31, 31, "   Stage: --"},   {0, 31, "   Stage: --"},    {-7, 31, "   Stage: --"},
        {31, 40, std::nullopt},     {39, 40, std::nullopt},     {40, 40, "   Stage: --"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StageManager::StageLabel(c.stage, c.slots), c.label) << c.stage << " of " << c.slots;
}

// Titles exist for 1 to 30 only. The name parser does not apply that range, so Stage99 gives 99,
// while a name with no digits or with a trailing letter gives 0.
TEST(StageModeFormatTest, TheStageTitleAndTheNumberInTheName) {
    const struct {
        int n;
        std::optional<std::string> title;
    } titles[] = {{1, "EASY - 01"},  {10, "EASY - 10"}, {14, "NORMAL - 04"}, {21, "HARD - 01"},
                  {30, "HARD - 10"}, {0, std::nullopt}, {31, std::nullopt}};
    for (const auto& t : titles)
        EXPECT_EQ(StageSet::StageTitle(t.n), t.title) << t.n;
    const struct {
        const char* name;
        int number;
    } names[] = {{"Stage07", 7}, {"Stage30", 30}, {"StageOver", 0},
                 {"Stage", 0},   {"Stage3x", 0},  {"Stage99", 99}};
    for (const auto& n : names)
        EXPECT_EQ(StageSet::NumberFromName(n.name), n.number) << n.name;
}

// A stage manager whose scene holds only some of the thirty stages, each with one block.
class StageManagerTest : public gametest::GameScene {
  protected:
    eng::Template block = gametest::blockTemplate("Block");

    // Order matters: the start index is stored and the stage children exist before the manager
    // component is added, because the manager fills its slots at creation. The text label is
    // attached afterwards, before the first frame.
    StageManager& build(std::initializer_list<int> stages, int startIndex) {
        addTank();
        prefs().setInt(game::prefs::kStageModeIndex, startIndex);
        eng::GameObject& root = world.create("StageManager");
        for (int n : stages) {
            eng::GameObject& stage = world.create(fmt::format("Stage{:02}", n), &root.transform());
            // Giving each stage its own number as AP ammunition lets a test tell from the tank
            // which stage was loaded.
            stage.addComponent<StageSet>().AP = n;
            world.instantiate(block, {0, 1, 0}, 0, &stage.transform());
        }
        world.create("StageOver", &root.transform());
        StageManager& m = root.addComponent<StageManager>();
        m.stageTextUI = &world.create("StageText").addComponent<eng::Text>();
        return m;
    }
    bool shown(std::string_view name) { return world.find(name) != nullptr; }
    game::PlayerController& tank() { return *game::PlayerController::_ins; }
};

TEST_F(StageManagerTest, AMissingFirstStageIsPassedOverToTheNextThatExists) {
    // The start index is 2 but only 1 and 3 exist, so the manager has to move forward to 3 and not
    // back to 1.
    StageManager& m = build({1, 3}, 2);
    step();
    // Time is set running explicitly so that the eight frames can carry the opening of the stage.
    world.time().setTimeScale(1);
    step(8);
    EXPECT_TRUE(shown("Stage03"));
    EXPECT_FALSE(shown("Stage01"));
    EXPECT_EQ(m.currentStage, 3);
    EXPECT_EQ(m.stageTextUI->text, "   Stage: E-03");
    EXPECT_EQ(tank().bulletAP, 3);
    // Captured lines are counted, since a search that retried in each frame would log stage 2 more
    // than once.
    int missingLines = 0;
    for (const std::string& line : eng::log::captured())
        missingLines += line.find("stage 2 is missing; going on to the next stage") != std::string::npos;
    EXPECT_EQ(missingLines, 1);
}

// Stages 10 and 20 are milestones with clear keys of their own. Winning stage 9 jumps over both to
// 21, and a stage that was only skipped must not count as cleared or unlock a colour.
TEST_F(StageManagerTest, AWinPastMissingStagesRecordsNothingForThemAndLogsEachOnce) {
    StageManager& m = build({9, 21}, 9);
    step();
    world.time().setTimeScale(1);
    step(8);
    ASSERT_TRUE(shown("Stage09"));
    m.NextStage(9);
    EXPECT_TRUE(shown("Stage21"));
    EXPECT_EQ(m.stageTextUI->text, "   Stage: H-01");
    for (std::string_view key :
         {game::prefs::kStage10Clear, game::prefs::kStage20Clear, game::prefs::kColorUnlock[1]})
        EXPECT_FALSE(prefs().hasKey(key)) << key;
    // With 22 to 30 absent, the search ends at slot 31, the final board, and stage 30 stays
    // unrecorded.
    m.NextStage(21);
    EXPECT_TRUE(shown("StageOver"));
    EXPECT_EQ(m.currentStage, 31);
    EXPECT_EQ(m.stageTextUI->text, "   Stage: --");
    EXPECT_FALSE(prefs().hasKey(game::prefs::kStage30Clear));
    int missingLines = 0;
    for (const std::string& line : eng::log::captured())
        missingLines += line.find("is missing") != std::string::npos;
    // Stages 10 to 20 are eleven and 22 to 30 are nine, so twenty lines in all.
    EXPECT_EQ(missingLines, 11 + 9) << "stages 10-20 and 22-30, once each";
}

// The shell is recognised by its tag and the strike by its Puncture component, as it carries no
// tag. The third object has neither and must survive. All three are checked before another frame
// runs.
TEST_F(StageManagerTest, AWinClearsShellsAndTravellingStrikes) {
    StageManager& m = build({1, 2}, 1);
    step();
    eng::GameObject& shell = world.create("Shell");
    shell.setTag(std::string(game::tags::kBullet));
    eng::GameObject& strike = world.create("AP");
    strike.addComponent<game::Puncture>().time = 5;
    eng::GameObject& other = world.create("Effect");
    m.NextStage(1);
    EXPECT_TRUE(shell.isDestroyed());
    EXPECT_TRUE(strike.isDestroyed());
    EXPECT_FALSE(other.isDestroyed());
}

// Stage n sits at index n - 1, so Stage02 is at 1. An absent stage leaves an empty handle in its
// slot, which keeps the numbering of the others, and index 30 holds the final board.
TEST_F(StageManagerTest, ThereIsAlwaysASlotPerStageAndOneForTheFinalBoard) {
    StageManager& m = build({2}, 1);
    ASSERT_EQ(m.stageGO.size(), 31u);
    EXPECT_FALSE(m.stageGO[0]);
    EXPECT_EQ(m.stageGO[1]->name(), "Stage02");
    EXPECT_EQ(m.stageGO[30]->name(), "StageOver");
}

} // namespace
