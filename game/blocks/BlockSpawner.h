#pragma once
// A spawn point: a short-lived object tagged "BlockSpawner" standing where one block is to appear.
// Told to spawn, it draws the block's hit points from the rate table row of the hard mode and
// whether it is gold, clones that block template at its own place and removes itself.
//
// The block field clones a row of spawners and calls SpawnBlock on each through _ins; the menu
// backdrop clones one at a time. The block clones own themselves.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"

#include <array>

namespace game {

class BlockSpawner : public eng::Component {
  public:
    // The hit points a spawned block can have, lowest first: the five block levels.
    static constexpr std::array<int, 5> kLevels = {1, 2, 3, 4, 7};
    // Chances in percent of each hit-point level; rateHp1 is the rest of 100.
    struct Rates {
        int rateHp7, rateHp4, rateHp3, rateHp2, rateHp1;
    };
    // The rate table row of a hard mode; modes outside 1 to 9 give 1-hit-point blocks only.
    static Rates RatesFor(int hardMode);
    // The hit points (7, 4, 3, 2 or 1) that a roll of 1 to 100 picks, highest level first, each
    // band closed at its upper end.
    static int LevelFor(const Rates& rates, int roll);

    eng::Ref<BlockSpawner> _ins;
    eng::TemplateRef b1 = nullptr, b2 = nullptr, b3 = nullptr, b4 = nullptr, b7 = nullptr;
    eng::TemplateRef b1G = nullptr, b2G = nullptr, b3G = nullptr, b4G = nullptr, b7G = nullptr;

  private:
    int rateOfGold = 50; // a block is gold with a chance of 1 in rateOfGold

  public:
    int blockHardMode = 1; // hard mode of the last spawn

    // Spawns one block for hard mode i, gold only when able, and destroys the spawner.
    void SpawnBlock(int i, bool able);

    void awake() override;

  private:
    eng::TemplateRef templateFor(int hitPoints, bool gold) const;

    int rateHp7 = 0;
    int rateHp4 = 0;
    int rateHp3 = 0;
    int rateHp2 = 0;
    int rateHp1 = 0;
    int intA = 0; // gold roll: 0 means gold, -1 when gold was not allowed
    int intB = 0; // hit-point roll, 1 to 100
};

} // namespace game
