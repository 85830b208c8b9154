/*
 * Checks the field that adds rows of blocks at the top, moves older blocks down, ends the game
 * when one gets too low and pulses the shields. The fixture builds a spawner whose templates are
 * named after their level, so a test can tell from a block's name what was chosen. makeField then
 * clones a field with its spawn points and a hidden DieBoard. SpawnBlocks works over several
 * frames, so those tests step long enough for the rows to arrive, while BlocksDown acts at once.
 */
#include "game/blocks/BlockManager.h"
#include "game/blocks/BlockSpawner.h"

#include "tests/game_blocks/GameFixture.h"

#include <cmath>
#include <map>
#include <memory>

namespace {

using gametest::GameScene;

class BlockManagerTest : public GameScene {
  protected:
    // Owns the block templates that spawners refer to by pointer, so it has to live as long as the
    // spawners are in use.
    std::map<std::string, std::unique_ptr<eng::Template>> blocks;
    eng::Template spawner{"spawner", [this](eng::GameObject& root) {
                              root.setTag(game::tags::kBlockSpawner);
                              auto& s = root.addComponent<game::BlockSpawner>();
                              s.b1 = blockFor("b1", 1);
                              s.b2 = blockFor("b2", 2);
                              s.b3 = blockFor("b3", 3);
                              s.b4 = blockFor("b4", 4);
                              s.b7 = blockFor("b7", 7);
                              // The G templates differ from the plain ones only in name here;
                              // their gold flag is not set. The name is what the tests look at.
                              s.b1G = blockFor("b1G", 1);
                              s.b2G = blockFor("b2G", 2);
                              s.b3G = blockFor("b3G", 3);
                              s.b4G = blockFor("b4G", 4);
                              s.b7G = blockFor("b7G", 7);
                          }};
    eng::Template plainBlock = gametest::blockTemplate("old", {.hp = 3});
    eng::GameObject* dieBoard = nullptr;

    eng::TemplateRef blockFor(const std::string& name, int hp) {
        auto& slot = blocks[name];
        // Made on the first request and shared afterwards, so the hit points of the first call for
        // a name are the ones that count.
        if (!slot) slot = std::make_unique<eng::Template>(gametest::blockTemplate(name, {.hp = hp}));
        return slot.get();
    }

    // The block field with its nine spawn points at the top, as the survive scene has it.
    game::BlockManager& makeField(bool startWithA = true) {
        dieBoard = &world.create("DieBoard");
        // Hidden from the start, so that finding it active later proves the field has shown it.
        dieBoard->setActive(false);
        // The template and its captures by reference end with this function, so the clone has to
        // be made before it returns.
        eng::Template field{"BlockManager", [&](eng::GameObject& root) {
                                gametest::addSpawnPoints(root);
                                auto& m = root.addComponent<game::BlockManager>();
                                m.blockOBJ = &spawner;
                                m.isSpawnA = startWithA;
                                m.DieBoard = dieBoard->handle();
                                m.blockHardMode = 7; // the scene's value is overwritten at creation
                            }};
        return *clone(field).getComponent<game::BlockManager>();
    }

    int blockCount() const { return static_cast<int>(world.countWithTag(game::tags::kBlocks)); }
    eng::Vec3 shieldScale(eng::GameObject& block) {
        return block.transform().find(game::children::kShield)->localScale();
    }
};

// There is no step here: these values must already hold when the clone is made.
TEST_F(BlockManagerTest, CreationResetsTheHardModeAndStartsOnRowAWithGold) {
    game::BlockManager& field = makeField();
    EXPECT_EQ(field.blockHardMode, 0);
    EXPECT_TRUE(field.isSpawnA);
    EXPECT_TRUE(field.isGoldAble);
    EXPECT_EQ(field._ins.get(), &field);
}

// An A row has five blocks and a B row four, so ten rows give 5 * 5 + 5 * 4 = 45. Each row first
// moves the standing blocks down by 0.25, which takes the old block from 1 to -1.5, still above
// the lose line at -2 where the game would stop.
TEST_F(BlockManagerTest, TenRowsFromRowAMakeFortyFiveBlocksAndTakeOlderBlocksTwoAndAHalfDown) {
    game::BlockManager& field = makeField();
    eng::GameObject& old = clone(plainBlock, {0.3f, 1, 0});
    step();
    field.SpawnBlocks(10);
    step(56); // ten rows 0.1 s apart: the last is due 0.9 s after the call
    EXPECT_EQ(blockCount(), 45 + 1);
    EXPECT_NEAR(old.transform().position().y, -1.5f, 1e-4f);
    EXPECT_NEAR(old.transform().position().x, 0.3f, 1e-6f);
    EXPECT_TRUE(field.isSpawnA) << "five A rows and five B rows";
    // Heights are rounded to hundredths so that small float errors don't split one row over two
    // keys. The newest row is still at 4, and the first has moved nine times: 4 - 9 * 0.25 = 1.75.
    std::map<float, int> rowsByHeight;
    for (eng::GameObject* b : world.findAllWithTag(game::tags::kBlocks))
        if (b != &old) ++rowsByHeight[std::round(b->transform().position().y * 100) / 100];
    ASSERT_EQ(rowsByHeight.size(), 10u);
    EXPECT_EQ(rowsByHeight.rbegin()->first, 4.0f) << "the newest row stands on the spawn points";
    EXPECT_EQ(rowsByHeight.rbegin()->second, 4) << "the tenth row is a B row";
    EXPECT_EQ(rowsByHeight.begin()->first, 1.75f);
    EXPECT_EQ(rowsByHeight.begin()->second, 5);
    step(60);
    EXPECT_EQ(blockCount(), 46) << "no more rows than asked for";
    EXPECT_EQ(world.countWithTag(game::tags::kBlockSpawner), 0u);
}

// Rows B, A, B make 4 + 5 + 4 = 13 blocks. The next call starts with an A row and adds 5, giving
// 18.
TEST_F(BlockManagerTest, ThreeRowsFromRowBMakeThirteenBlocksAndRowAIsNext) {
    game::BlockManager& field = makeField(false);
    step();
    field.SpawnBlocks(3);
    step(30);
    EXPECT_EQ(blockCount(), 13);
    EXPECT_TRUE(field.isSpawnA);
    field.SpawnBlocks(1);
    step(3);
    EXPECT_EQ(blockCount(), 18) << "the alternation carries over between calls";
}

TEST_F(BlockManagerTest, ZeroOrNegativeRowCountsDoNothing) {
    game::BlockManager& field = makeField();
    step();
    for (int n : {0, -1, -10})
        field.SpawnBlocks(n);
    // Waits long enough for several rows to have appeared if one of the calls had started any.
    step(60);
    EXPECT_EQ(blockCount(), 0);
    EXPECT_TRUE(field.isSpawnA);
}

TEST_F(BlockManagerTest, HardModeAndGoldAreReadWhenEachRowIsMade) {
    game::BlockManager& field = makeField();
    field.GoldAbleSet(false);
    step();
    field.SpawnBlocks(4);
    step(3); // the first row, hard mode 0: one hit point each
    // Set while three rows are still to come; they must use the new mode, although SpawnBlocks was
    // called under the old one.
    field.HardModeSet(9);
    step(30);
    std::map<std::string, int> made;
    for (eng::GameObject* b : world.findAllWithTag(game::tags::kBlocks))
        ++made[b->name()];
    // Three later rows push the first one down by 3 * 0.25, from 4 to 3.25, and that height picks
    // out its blocks.
    int firstRow = 0;
    for (eng::GameObject* b : world.findAllWithTag(game::tags::kBlocks))
        if (std::abs(b->transform().position().y - 3.25f) < 1e-3f) {
            ++firstRow;
            EXPECT_EQ(b->name(), "b1");
        }
    EXPECT_EQ(firstRow, 5);
    // The later rows B, A, B hold 13 blocks, each with a 40 in 100 chance of being a b7 in mode 9,
    // so having none is very unlikely.
    EXPECT_GT(made["b7"], 0) << "the later rows used hard mode 9";
    for (const auto& [name, n] : made)
        EXPECT_NE(name.back(), 'G') << name;
}

// The line itself counts as lost: -2 ends the game and -1.99 does not.
TEST_F(BlockManagerTest, BlockAtTheLoseLineStopsTheGameAndShowsTheDieBoard) {
    makeField();
    step();
    const std::pair<float, bool> cases[] = {{-1.99f, false}, {-2.0f, true}, {-3.0f, true}, {0, false}};
    for (const auto& [y, lost] : cases) {
        SCOPED_TRACE(y);
        // A lost case leaves the log filled, time stopped and the board showing, so all three are
        // put back before the next one.
        eng::log::clearCapture();
        world.time().setTimeScale(1);
        dieBoard->setActive(false);
        eng::GameObject& b = clone(plainBlock, {0, y, 0});
        step();
        EXPECT_EQ(eng::log::count("you die"), lost ? 1 : 0);
        EXPECT_EQ(world.time().timeScale(), lost ? 0.0f : 1.0f);
        EXPECT_EQ(dieBoard->activeSelf(), lost);
        // Removed before the next case, since a block left below the line would make that case
        // lost as well.
        world.destroy(b);
        step();
    }
}

// Two of the three blocks are at or below -2, so each step logs twice: 2 after the first and 8
// after four. The first step already sets the time scale to 0, so the rest of the count comes from
// paused frames.
TEST_F(BlockManagerTest, LoseCheckKeepsRunningWhilePausedAndLogsEveryBlockBelowTheLine) {
    makeField();
    clone(plainBlock, {0, -2.5f, 0});
    clone(plainBlock, {1, -2.0f, 0});
    clone(plainBlock, {1, 0, 0});
    step();
    EXPECT_EQ(eng::log::count("you die"), 2);
    step(3);
    EXPECT_EQ(eng::log::count("you die"), 8);
    EXPECT_EQ(world.time().timeScale(), 0);
    EXPECT_TRUE(dieBoard->activeSelf());
}

TEST_F(BlockManagerTest, ShieldsPulseTogetherBetweenOnePointTwoAndOnePointThreeEvenWhilePaused) {
    makeField();
    eng::GameObject& a = clone(plainBlock, {-1, 1, 0});
    eng::GameObject& b = clone(plainBlock, {1, 1, 0});
    step();
    // The pulse starts at 1.2 and grows by 0.001 a frame, whatever the time scale, so one step
    // gives 1.201 and the way up to 1.3 takes 100 frames.
    EXPECT_NEAR(shieldScale(a).x, 1.201f, 1e-5f);
    EXPECT_EQ(shieldScale(a).x, shieldScale(a).y);
    EXPECT_EQ(shieldScale(a).z, 0) << "the third component is 0";
    EXPECT_EQ(shieldScale(a), shieldScale(b));

    world.time().setTimeScale(0);
    float last = shieldScale(a).x;
    // Starts at 1 for the step made before the pause. The loop ends on the first frame that
    // shrinks, which is not counted here but is the 1 that fallingFrames starts from.
    int risingFrames = 1;
    for (;;) {
        step();
        if (shieldScale(a).x < last) break;
        last = shieldScale(a).x;
        ++risingFrames;
        // Ends the test if the pulse never turns, where the loop would otherwise run forever.
        ASSERT_LT(risingFrames, 150);
    }
    EXPECT_EQ(risingFrames, 100);
    EXPECT_GE(last, 1.3f);
    EXPECT_LT(last, 1.3001f);
    int fallingFrames = 1;
    for (;;) {
        // Saved before the step, so when the scale rises again last still holds the lowest value
        // reached.
        last = shieldScale(a).x;
        step();
        if (shieldScale(a).x > last) break;
        ++fallingFrames;
        ASSERT_LT(fallingFrames, 150);
    }
    EXPECT_EQ(fallingFrames, 100);
    EXPECT_NEAR(last, 1.2f, 1e-4f);
    EXPECT_EQ(shieldScale(a), shieldScale(b));
}

TEST_F(BlockManagerTest, NewBlocksAndNewShieldsJoinThePulse) {
    makeField();
    eng::GameObject& first = clone(plainBlock, {-1, 1, 0});
    step(3);
    // Replacing blocks and shields recycles object slots: the pulse must follow the new ones.
    for (int round = 0; round < 5; ++round) {
        for (eng::GameObject* b : world.findAllWithTag(game::tags::kBlocks))
            if (b != &first) world.destroy(*b);
        step();
        eng::GameObject& fresh = clone(plainBlock, {1, 1, 0});
        step(2);
        EXPECT_EQ(shieldScale(fresh), shieldScale(first)) << round;
    }

    eng::Transform* oldShield = first.transform().find(game::children::kShield);
    // Renamed first, so that looking up the shield by name can match only the new child.
    oldShield->gameObject().setName("retired");
    world.destroy(oldShield->gameObject());
    eng::GameObject& newShield = world.create(game::children::kShield, &first.transform());
    // The pulse reaches a shield through this component; a child that merely has the right name
    // would not do.
    newShield.addComponent<game::BlockShield>();
    step(2);
    eng::GameObject& other = clone(plainBlock, {0, 2, 0});
    step();
    EXPECT_EQ(newShield.transform().localScale(), shieldScale(other));
    // If the pulse had reached neither shield, both could be equal at their untouched scale; this
    // rules that out.
    EXPECT_NE(newShield.transform().localScale(), (eng::Vec3{1, 1, 1}));
}

// One step down is 0.25 in y with x unchanged. It is applied inside the call, so the positions are
// read without stepping.
TEST_F(BlockManagerTest, BlocksDownMovesEveryBlockOneStep) {
    game::BlockManager& field = makeField();
    eng::GameObject& a = clone(plainBlock, {-1, 1, 0});
    eng::GameObject& b = clone(plainBlock, {1.25f, 0.5f, 0});
    field.BlocksDown();
    EXPECT_EQ(a.transform().position(), (eng::Vec3{-1, 0.75f, 0}));
    EXPECT_EQ(b.transform().position(), (eng::Vec3{1.25f, 0.25f, 0}));
}

} // namespace
