/*
 * Turns a hard mode into one block in the world. SpawnBlock looks up the mode's percentages with
 * RatesFor, maps a roll to hit points with LevelFor, fetches the plain or gold template through
 * templateFor, and clones it at the spawner's own place. Both rolls and the rates are kept in
 * members, and the spawner destroys itself at the end whether or not a template was found.
 */
#include "game/blocks/BlockSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <array>
#include <fmt/format.h>

namespace game {

namespace {

struct Chances {
    int rateHp2, rateHp3, rateHp4, rateHp7;
};

// Hard modes 1 to 8.
constexpr std::array<Chances, 8> kModeRates = {{
    {20, 5, 0, 0},
    {20, 10, 2, 0},
    {25, 15, 5, 0},
    {30, 20, 10, 0},
    {25, 25, 24, 1},
    {25, 25, 25, 5},
    {25, 20, 20, 10},
    {20, 20, 20, 20},
}};
// Hard mode 9, the top of the survive schedule: seven-hit-point blocks dominate.
constexpr Chances kMode9Rates = {10, 15, 25, 40};
constexpr Chances kNoRates = {0, 0, 0, 0};

// The plain and gold templates of each level, in the order of BlockSpawner::kLevels.
struct LevelTemplates {
    eng::TemplateRef BlockSpawner::*plain;
    eng::TemplateRef BlockSpawner::*gold;
};
// Row k belongs to kLevels[k], so both lists must change together; a missing row would be filled
// with null member pointers.
constexpr std::array<LevelTemplates, BlockSpawner::kLevels.size()> kTemplates = {{
    {&BlockSpawner::b1, &BlockSpawner::b1G},
    {&BlockSpawner::b2, &BlockSpawner::b2G},
    {&BlockSpawner::b3, &BlockSpawner::b3G},
    {&BlockSpawner::b4, &BlockSpawner::b4G},
    {&BlockSpawner::b7, &BlockSpawner::b7G},
}};

} // namespace

BlockSpawner::Rates BlockSpawner::RatesFor(int hardMode) {
    const Chances c = hardMode >= 1 && hardMode <= 8 ? kModeRates[static_cast<size_t>(hardMode - 1)]
                      : hardMode == 9                ? kMode9Rates
                                                     : kNoRates;
    // The result runs from the highest level down, the reverse of Chances: mode 4 gives {0, 10,
    // 20, 30, 40}.
    return {c.rateHp7, c.rateHp4, c.rateHp3, c.rateHp2, 100 - c.rateHp7 - c.rateHp4 - c.rateHp3 - c.rateHp2};
}

int BlockSpawner::LevelFor(const Rates& rates, int roll) {
    // Bands from the top level down; level 1 takes the rest.
    const std::array<int, kLevels.size() - 1> bands = {rates.rateHp7, rates.rateHp4, rates.rateHp3,
                                                       rates.rateHp2};
    int upper = 0;
    // With mode 4, rolls 1 to 10 give 4 hit points, 11 to 30 give 3, 31 to 60 give 2 and the rest
    // 1. A zero band is skipped because rolls start at 1.
    for (size_t k = 0; k < bands.size(); ++k) {
        upper += bands[k];
        if (roll <= upper) return kLevels[kLevels.size() - 1 - k];
    }
    return kLevels.front();
}

void BlockSpawner::awake() {
    _ins = this;
}

eng::TemplateRef BlockSpawner::templateFor(int hitPoints, bool gold) const {
    for (size_t k = 0; k < kLevels.size(); ++k)
        if (kLevels[k] == hitPoints) return this->*(gold ? kTemplates[k].gold : kTemplates[k].plain);
    return nullptr;
}

void BlockSpawner::SpawnBlock(int i, bool able) {
    blockHardMode = i;
    eng::Random& random = world().random();
    // When gold is not allowed no gold number is drawn, and -1 can never equal the winning 0.
    intA = able ? random.range(0, rateOfGold) : -1;
    intB = random.range(0, 100) + 1;
    const Rates rates = RatesFor(blockHardMode);
    rateHp7 = rates.rateHp7;
    rateHp4 = rates.rateHp4;
    rateHp3 = rates.rateHp3;
    rateHp2 = rates.rateHp2;
    rateHp1 = rates.rateHp1;

    const int hitPoints = LevelFor(rates, intB);
    const bool gold = intA == 0;
    if (eng::TemplateRef block = templateFor(hitPoints, gold))
        world().instantiate(*block, transform().position(), transform().rotation());
    else
        eng::log::warn(fmt::format("spawner \"{}\" has no {} template for {} hit points", gameObject().name(),
                                   gold ? "gold" : "plain", hitPoints));
    world().destroy(gameObject());
}

} // namespace game
