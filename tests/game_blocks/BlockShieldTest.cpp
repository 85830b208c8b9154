#include "game/blocks/BlockShield.h"

#include "tests/game_blocks/GameFixture.h"

#include <span>
#include <utility>
#include <vector>

namespace {

using BlockShieldWalkTest = gametest::GameScene;

// The pulse's walk over the field fetches ahead a batch at a time, with the component look-up
// running some blocks ahead of the visits: at any field size, around every batch and lead
// boundary, each block must be visited once, in order, with its own shield or none.
TEST_F(BlockShieldWalkTest, VisitsEveryBlockOnceInOrderWithItsOwnShieldAtEveryFieldSize) {
    std::vector<eng::GameObject*> blocks;
    std::vector<game::BlockShield*> shields;
    for (int k = 0; k < 150; ++k) {
        eng::GameObject& block = world.create("block");
        if (k % 4 == 2) world.create(game::children::kGoldMark, &block.transform()); // shield not first
        game::BlockShield* shield = nullptr;
        if (k % 7 != 3) { // else no shield child at all
            eng::GameObject& child = world.create(game::children::kShield, &block.transform());
            child.addComponent<eng::SpriteRenderer>();
            if (k % 5 != 1) shield = &child.addComponent<game::BlockShield>(); // else a bare child
        }
        blocks.push_back(&block);
        shields.push_back(shield);
    }
    for (size_t n = 0; n <= blocks.size(); ++n) {
        std::vector<std::pair<eng::GameObject*, game::BlockShield*>> seen;
        game::BlockShield::ForEachOf(std::span(blocks).first(n),
                                     [&seen](eng::GameObject& block, game::BlockShield* shield) {
                                         seen.emplace_back(&block, shield);
                                     });
        ASSERT_EQ(seen.size(), n);
        for (size_t k = 0; k < n; ++k) {
            ASSERT_EQ(seen[k].first, blocks[k]) << "field of " << n << ", visit " << k;
            ASSERT_EQ(seen[k].second, shields[k]) << "field of " << n << ", visit " << k;
        }
    }
}

} // namespace
