/*
 * Brings rows of blocks into the field and watches them each frame. SpawnBlocks queues calls by
 * name; each one runs sp, which moves the old blocks down, places spawners at one row of points
 * and has them spawn with the current mode settings. Creation registers that named call and start
 * fills the spawn points, so both must come before the first row. The frame update works on
 * whatever carries the block tag in the world, not on a list of blocks made here.
 */
#include "game/blocks/BlockManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/blocks/BlockShield.h"
#include "game/blocks/BlockSpawner.h"
#include "game/contracts/Contracts.h"

#include <fmt/format.h>
#include <span>
#include <string>
#include <utility>

namespace game {

namespace {

template <size_t N>
void findSpawnPoints(const eng::GameObject& field, const std::string_view (&names)[N],
                     std::array<eng::ObjectHandle, N>& into) {
    for (size_t k = 0; k < N; ++k) {
        eng::Transform* child = field.transform().find(names[k]);
        if (child)
            into[k] = child->gameObject().handle();
        else
            eng::log::warn(
                fmt::format("block field \"{}\" has no spawn point \"{}\"", field.name(), names[k]));
    }
}

} // namespace

void BlockManager::awake() {
    isGrowing = true;
    growSpeed = kShieldStep;
    growValue = BlockShield::kPulseMin;
    blockHardMode = 0;
    _ins = this;
    registerOperation(std::string(calls::kSpawnRow), [this] { sp(); });
}

void BlockManager::start() {
    findSpawnPoints(gameObject(), children::kSpawnA, spawnPosA);
    findSpawnPoints(gameObject(), children::kSpawnB, spawnPosB);
}

void BlockManager::update() {
    GrowTheShield();
}

void BlockManager::GrowTheShield() {
    // Stepped once a frame, before the walk, so all shields get the same scale.
    BlockShield::Swing(isGrowing, growValue, growSpeed);

    static const eng::Name blocksTag = eng::Name::of(tags::kBlocks);
    world().findAllWithTag(blocksTag, blocks_);
    const float grow = growValue;
    BlockShield::ForEachOf(blocks_, [this, grow](eng::GameObject& block, BlockShield* shield) {
        if (BlockShield* self = shield ? shield->_ins : nullptr)
            self->ShieldGrow(grow);
        else
            ReportBrokenBlock(block);
        if (block.transform().position().y <= kLoseLine) BlockReachedLoseLine();
    });
}

void BlockManager::ReportBrokenBlock(const eng::GameObject& block) {
    // The flag is set on the first report, so a field logs one broken block in its lifetime, not
    // one a frame.
    if (std::exchange(reportedBrokenBlock, true)) return;
    eng::log::warn(fmt::format("block \"{}\" has no shield child \"{}\" with a BlockShield", block.name(),
                               children::kShield));
}

void BlockManager::BlockReachedLoseLine() {
    eng::log::line("you die");
    world().time().setTimeScale(0);
    if (eng::GameObject* board = DieBoard.get()) board->setActive(true);
}

void BlockManager::SpawnBlocks(int intA) {
    // Three rows get delays of 0, 0.1 and 0.2 s.
    for (int k = 0; k < intA; ++k)
        invoke(calls::kSpawnRow, static_cast<float>(k) * kRowSpacingSeconds);
}

void BlockManager::BlocksDown() {
    // A block at -1.75 lands on -2, which already counts as reaching the lose line.
    for (eng::GameObject* block : world().findAllWithTag(tags::kBlocks))
        block->transform().setPosition(block->transform().position() - eng::Vec3{0, kFieldStep, 0});
}

void BlockManager::HardModeSet(int i) {
    // Read when a row is made, so a change also reaches rows already scheduled.
    blockHardMode = i;
}

void BlockManager::GoldAbleSet(bool i) {
    isGoldAble = i;
}

void BlockManager::sp() {
    // Comes before the spawners are placed, so the new row is not moved until the next one
    // arrives.
    BlocksDown();
    const std::span<const eng::ObjectHandle> row = isSpawnA ? std::span<const eng::ObjectHandle>(spawnPosA)
                                                            : std::span<const eng::ObjectHandle>(spawnPosB);
    // Turns even without a template, so A and B keep alternating when nothing is placed.
    isSpawnA = !isSpawnA;
    if (!blockOBJ) {
        eng::log::warn(fmt::format("block field \"{}\" has no spawner template", gameObject().name()));
    } else {
        for (const eng::ObjectHandle& point : row)
            if (eng::GameObject* p = point.get())
                world().instantiate(*blockOBJ, p->transform().position(), 0);
    }

    // Asks the tagged spawners of the whole world, not just those placed above.
    for (eng::GameObject* spawnerObject : world().findAllWithTag(tags::kBlockSpawner)) {
        BlockSpawner* spawner = spawnerObject->getComponent<BlockSpawner>();
        if (spawner && spawner->_ins) spawner->_ins->SpawnBlock(blockHardMode, isGoldAble);
    }
}

} // namespace game
