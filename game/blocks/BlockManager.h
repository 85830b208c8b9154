#pragma once
// The block field. It owns two rows of spawn points at the top of the playfield, row A with five
// ("BlockSpawnA1".."A5") and row B with four ("BlockSpawnB1".."B4"), children of its object. Each
// row it makes first moves every block one field step (0.25) down and then fills the next row, A
// and B in turn, with spawners. Every frame, paused or not, it pulses all shields together and
// checks the lose line: a block at height -2 or lower stops the game and shows the die board.
//
// Survive mode sets blockHardMode and isGoldAble and calls SpawnBlocks; the rows arrive 0.1 s of
// game time apart through the scheduled call "sp".
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Name.h"
#include "engine/core/Template.h"
#include "game/blocks/BlockShield.h"

#include <array>
#include <vector>

namespace game {

class BlockManager : public eng::Component {
  public:
    static constexpr float kLoseLine = -2;
    static constexpr float kFieldStep = 0.25f;
    static constexpr float kShieldStep = 0.001f;
    static constexpr float kRowSpacingSeconds = 0.1f;

    eng::Ref<BlockManager> _ins;
    eng::TemplateRef blockOBJ = nullptr; // spawner template: tagged "BlockSpawner", carries BlockSpawner
    bool isSpawnA = true;                // the next row is row A
    bool isGoldAble = true;              // gold blocks are allowed in new rows

  private:
    bool isGrowing = true;
    float growSpeed = kShieldStep;
    float growValue = BlockShield::kPulseMin;
    std::array<eng::ObjectHandle, 5> spawnPosA{};
    std::array<eng::ObjectHandle, 4> spawnPosB{};

  public:
    int blockHardMode = 0;      // passed to every spawner; reset at creation
    eng::ObjectHandle DieBoard; // shown when a block reaches the lose line

    // Schedules intA rows, 0.1 s apart; nothing for 0 or less.
    void SpawnBlocks(int intA);
    // Moves every block one field step down.
    void BlocksDown();
    void HardModeSet(int i);
    void GoldAbleSet(bool i);

    void awake() override;
    void start() override;
    void update() override;

  private:
    // One row: the field step, then a row of spawners, then every spawner spawns.
    void sp();
    void GrowTheShield();
    // The rare turns of the pulse, kept out of its loop over every block.
    [[gnu::cold, gnu::noinline]] void ReportBrokenBlock(const eng::GameObject& block);
    [[gnu::cold, gnu::noinline]] void BlockReachedLoseLine();
    bool reportedBrokenBlock = false;
    std::vector<eng::GameObject*> blocks_; // kept between frames, so the pulse allocates nothing
};

} // namespace game
