/*
 * Checks how a spawner turns a hard mode into the level of one block and then removes itself. The
 * mode selects a row of rates, a roll from 1 to 100 picks the level from that row, and both stages
 * are tested as plain functions with exact values. The fixture then runs real spawners whose
 * templates are named for level and gold, and counts the names. Those counts depend on chance, so
 * their limits are set well away from the expected numbers.
 */
#include "game/blocks/BlockSpawner.h"

#include "tests/game_blocks/GameFixture.h"

#include <fmt/format.h>
#include <map>
#include <memory>

namespace {

using gametest::GameScene;
using Rates = game::BlockSpawner::Rates;

// Listed from 7 hit points down to 1, the same order in which the rolls are shared out and the
// rows below are written.
std::array<int, 5> asArray(const Rates& r) {
    return {r.rateHp7, r.rateHp4, r.rateHp3, r.rateHp2, r.rateHp1};
}

// Each row adds up to 100, so every roll from 1 to 100 lands on a level. Modes outside 1 to 9 put
// all 100 on one hit point.
TEST(RateTable, RowsByHardMode) {
    const std::pair<int, std::array<int, 5>> rows[] = {
        {1, {0, 0, 5, 20, 75}},    {2, {0, 2, 10, 20, 68}},   {3, {0, 5, 15, 25, 55}},
        {4, {0, 10, 20, 30, 40}},  {5, {1, 24, 25, 25, 25}},  {6, {5, 25, 25, 25, 20}},
        {7, {10, 20, 20, 25, 25}}, {8, {20, 20, 20, 20, 20}}, {9, {40, 25, 15, 10, 10}},
        {0, {0, 0, 0, 0, 100}},    {-1, {0, 0, 0, 0, 100}},   {10, {0, 0, 0, 0, 100}},
        {1000, {0, 0, 0, 0, 100}},
    };
    for (const auto& [mode, want] : rows)
        EXPECT_EQ(asArray(game::BlockSpawner::RatesFor(mode)), want) << mode;
}

// The rates are added up from the highest level down, and a roll belongs to the first band whose
// running total it doesn't exceed. Mode 9 has totals 40, 65, 80, 90 and 100, so 40 gives a seven,
// 41 a four, 90 a two and 91 a one. A rate of 0 adds nothing to the total and so can't be picked.
TEST(RateTable, BandsPickTheLevelHighestFirstClosedAtTheTop) {
    struct Case {
        int mode;
        int roll;
        int hp;
    };
    const Case cases[] = {
        // hard mode 3: 1-5 four, 6-20 three, 21-45 two, 46-100 one
        {3, 1, 4},
        {3, 5, 4},
        {3, 6, 3},
        {3, 20, 3},
        {3, 21, 2},
        {3, 45, 2},
        {3, 46, 1},
        {3, 100, 1},
        // hard mode 5: 1 seven, 2-25 four, 26-50 three, 51-75 two, 76-100 one
        {5, 1, 7},
        {5, 2, 4},
        {5, 25, 4},
        {5, 26, 3},
        {5, 50, 3},
        {5, 51, 2},
        {5, 75, 2},
        {5, 76, 1},
        {5, 100, 1},
        // empty bands of hard mode 1 never pick 7 or 4
        {1, 1, 3},
        {1, 5, 3},
        {1, 6, 2},
        {1, 25, 2},
        {1, 26, 1},
        // out-of-range modes: one hit point whatever the roll
        {0, 1, 1},
        {0, 100, 1},
        {-4, 1, 1},
        {12, 50, 1},
        {9, 40, 7},
        {9, 41, 4},
        {9, 90, 2},
        {9, 91, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::BlockSpawner::LevelFor(game::BlockSpawner::RatesFor(c.mode), c.roll), c.hp)
            << "mode " << c.mode << " roll " << c.roll;
}

class BlockSpawnerTest : public GameScene {
  protected:
    // One template per level and gold flag, named for what it makes.
    std::map<std::string, std::unique_ptr<eng::Template>> blocks;
    eng::Template spawner{"spawner", [this](eng::GameObject& root) {
                              root.setTag(game::tags::kBlockSpawner);
                              auto& s = root.addComponent<game::BlockSpawner>();
                              // Pointers to the spawner's members, so one loop can fill all ten
                              // slots. Both arrays and levels must keep the same order, or a slot
                              // gets a template with the wrong hit points.
                              eng::TemplateRef game::BlockSpawner::*plain[5] = {
                                  &game::BlockSpawner::b1, &game::BlockSpawner::b2, &game::BlockSpawner::b3,
                                  &game::BlockSpawner::b4, &game::BlockSpawner::b7};
                              eng::TemplateRef game::BlockSpawner::*gold[5] = {
                                  &game::BlockSpawner::b1G, &game::BlockSpawner::b2G,
                                  &game::BlockSpawner::b3G, &game::BlockSpawner::b4G,
                                  &game::BlockSpawner::b7G};
                              const int levels[5] = {1, 2, 3, 4, 7};
                              for (int k = 0; k < 5; ++k) {
                                  s.*plain[k] = blockFor(levels[k], false);
                                  s.*gold[k] = blockFor(levels[k], true);
                              }
                          }};

    eng::TemplateRef blockFor(int hp, bool gold) {
        const std::string name = fmt::format("b{}{}", hp, gold ? "G" : "");
        // A reference into the map, so filling the slot stores the template there. It is made once
        // per name, and later spawners get the same one.
        auto& slot = blocks[name];
        if (!slot)
            slot = std::make_unique<eng::Template>(gametest::blockTemplate(name, {.hp = hp, .gold = gold}));
        return slot.get();
    }

    // Spawns n blocks and counts them by template name.
    std::map<std::string, int> spawnMany(int n, int mode, bool able) {
        // The count covers every block in the world, not just those made by this call, so a test
        // should call this once on a fresh world.
        std::map<std::string, int> made;
        for (int k = 0; k < n; ++k) {
            // A spawner makes one block and destroys itself, so each block needs a clone of its
            // own.
            eng::GameObject& s = clone(spawner);
            s.getComponent<game::BlockSpawner>()->_ins->SpawnBlock(mode, able);
        }
        for (eng::GameObject* o : world.objects())
            if (o->compareTag(game::tags::kBlocks)) ++made[o->name()];
        return made;
    }
};

// Everything happens inside SpawnBlock: the mode is stored, the block is made and the spawner is
// marked destroyed, all without a step. That is why sp can still be read on the next line.
TEST_F(BlockSpawnerTest, SpawnsOneBlockWhereItStandsAndRemovesItself) {
    eng::GameObject& s = clone(spawner, {1.5f, 3, 0}, 0);
    auto& sp = *s.getComponent<game::BlockSpawner>();
    sp._ins->SpawnBlock(8, false);
    EXPECT_EQ(sp.blockHardMode, 8);
    EXPECT_TRUE(s.isDestroyed());
    const std::vector<eng::GameObject*> made = world.findAllWithTag(game::tags::kBlocks);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->transform().position(), (eng::Vec3{1.5f, 3, 0}));
}

// Mode 8 gives each level 20 in 100, so about 100 of the 500 blocks. The limit of 60 leaves wide
// room for chance, yet fails if a level is left out.
TEST_F(BlockSpawnerTest, GoldNotAllowedNeverMakesGoldAndModeEightMakesEveryLevel) {
    const auto made = spawnMany(500, 8, false);
    int total = 0;
    for (const auto& [name, n] : made) {
        EXPECT_EQ(name.back() == 'G', false) << name;
        total += n;
    }
    EXPECT_EQ(total, 500);
    for (const char* level : {"b1", "b2", "b3", "b4", "b7"})
        EXPECT_GT(made.count(level) ? made.at(level) : 0, 60) << level;
}

// The hard mode only settles the level, and gold is decided apart from it. At one in 50, 1500
// blocks give about 30 gold ones, midway between the limits.
TEST_F(BlockSpawnerTest, OutOfRangeModesMakeOneHitPointBlocksButGoldStaysPossible) {
    const auto made = spawnMany(1500, 0, true);
    for (const auto& [name, n] : made)
        EXPECT_TRUE(name == "b1" || name == "b1G") << name;
    // Stops the test here when no gold block was made, because at() below would throw.
    ASSERT_TRUE(made.count("b1G"));
    EXPECT_GT(made.at("b1G"), 10) << "about one in 50";
    EXPECT_LT(made.at("b1G"), 60);
}

} // namespace
