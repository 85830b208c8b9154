/*
 * Counts game time towards the next wave and, once it is due, looks the wave up in a fixed table
 * and has the block field spawn its rows. Try runs from update while isActive is set; it shares
 * spawnTimer with the repeating Check, which overfills the timer to bring a wave forward. awake
 * registers Check under the name that start schedules. spawnTimes is both the wave counter and the
 * table key, and it stops at 999, so wave 999 then repeats.
 */
#include "game/modes/SurviveModeController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/runtime/Services.h"
#include "game/blocks/BlockManager.h"
#include "game/contracts/Contracts.h"

#include <algorithm>
#include <array>
#include <climits>
#include <fmt/format.h>
#include <string>

namespace game {

namespace {

constexpr int kOnwards = INT_MAX;
constexpr int kFewBlocks = 10;
// Larger than every interval of the schedule, so the next Try starts a wave at once.
constexpr float kStartNow = 100;

using Wave = SurviveModeController::Wave;
// First matching row wins. Wave 75 opens the ten-row stretch that runs up to wave 99.
constexpr std::array<Wave, 17> kSchedule = {{
    {0, 0, 1, 0, 10, 3, true, {}},
    {1, 9, 1, 1, 3, 0, false, {}},
    {10, 10, 1, 2, 10, 0, true, {}},
    {11, 19, 1, 2, 5, 0, false, {}},
    {20, 20, 1, 3, 10, 10, false, {}},
    {21, 49, 1, 3, 5, 5, false, {}},
    {50, 50, 1, 4, 10, 10, false, prefs::kColorUnlock[3]},
    {51, 74, 1, 4, 5, 5, false, {}},
    {75, 99, 1, 4, 10, 5, false, {}},
    {100, 100, 1, 5, 20, 20, false, prefs::kColorUnlock[4]},
    {101, 125, 1, 5, 10, 10, false, {}},
    {126, 150, 1, 6, 10, 10, false, {}},
    {151, 175, 1, 7, 10, 10, false, {}},
    {176, 199, 1, 8, 10, 10, false, {}},
    {200, 200, 1, 9, 20, 20, false, prefs::kColorUnlock[5]},
    {220, kOnwards, 10, 9, 20, 10, false, {}},
    {201, kOnwards, 1, 9, 10, 10, false, {}},
}};

} // namespace

std::optional<Wave> SurviveModeController::WaveFor(int n) {
    // Row order matters where ranges overlap: wave 230 is 10 past 220, so it takes the 20-row
    // entry, while 231 fails that entry's every-10 test and falls through to the one starting at
    // 201.
    for (const Wave& w : kSchedule)
        if (n >= w.first && n <= w.last && (n - w.first) % w.every == 0) return w;
    return std::nullopt;
}

void SurviveModeController::awake() {
    registerOperation(std::string(calls::kCheck), [this] { Check(); });
}

void SurviveModeController::start() {
    eng::GameObject* field = world().find(names::kBlockManager);
    blockManager = field ? field->getComponent<BlockManager>() : nullptr;
    if (!blockManager)
        eng::log::warn(fmt::format("survive mode found no BlockManager on an object named \"{}\"",
                                   names::kBlockManager));
    spawnTimes = 0;
    spawnTime = 5;
    spawnTimer = 0;
    invokeRepeating(calls::kCheck, 1, 1);
    world().time().setTimeScale(0);
}

void SurviveModeController::update() {
    if (isActive) Try();
}

void SurviveModeController::Try() {
    spawnTimer += world().time().deltaTime();
    if (spawnTimer < static_cast<float>(spawnTime)) return;
    // Cleared rather than reduced by spawnTime: the 100 set by Check would otherwise leave enough
    // over to start several more waves in the following frames.
    spawnTimer = 0;
    if (const std::optional<Wave> wave = WaveFor(spawnTimes)) {
        if (wave->nextInterval > 0) spawnTime = wave->nextInterval;
        if (BlockManager* field = blockManager.get()) {
            field->blockHardMode = wave->hardMode;
            field->SpawnBlocks(wave->rows);
            // Gold is only ever switched on here; a row without goldOn leaves the flag as it was.
            if (wave->goldOn) field->isGoldAble = true;
            if (waveSound && wave->rows > 0) world().instantiate(*waveSound, {}, 0);
        }
        // Stands outside the block field test, so the unlock is stored even when no BlockManager
        // was found.
        if (!wave->unlockKey.empty()) eng::prefs(world()).setInt(wave->unlockKey, 1);
    }
    // Held at 999 here as well as after the frame, so that a display updated later in this frame
    // never reads 1000.
    spawnTimes = std::min(spawnTimes + 1, kMaxWave);
}

void SurviveModeController::lateUpdate() {
    if (spawnTimes >= kMaxWave) spawnTimes = kMaxWave;
}

void SurviveModeController::Check() {
    i = static_cast<int>(world().countWithTag(tags::kBlocks));
    if (i < kFewBlocks) spawnTimer = kStartNow;
}

} // namespace game
