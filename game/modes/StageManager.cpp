/*
 * Moves stage mode from one stage to the next. awake collects the stage objects into slots, start
 * hides them and schedules ReadyToStart, and from then on a won StageSet calls NextStage, which
 * clears the field, records the win and shows the next slot. currentStage is the shared position:
 * showFromCurrent may move it past empty slots, so the label is refreshed after it.
 */
#include "game/modes/StageManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/runtime/Services.h"
#include "engine/ui/Text.h"
#include "game/contracts/Contracts.h"
#include "game/shells/Puncture.h"

#include <fmt/format.h>

#include <array>
#include <string_view>

namespace game {

namespace {

constexpr float kShowDelay = 0.1f;

// The difficulties of the label, by the first stage of each.
struct Difficulty {
    int first, last;
    char letter;
};
constexpr std::array<Difficulty, 3> kDifficulties = {{{1, 10, 'E'}, {11, 20, 'N'}, {21, 30, 'H'}}};

// What a win of a stage writes, each key set to 1, in this order.
struct WinRecord {
    int stage;
    // The array has room for two keys; a stage that writes only one leaves the other empty, and
    // NextStage skips it.
    std::array<std::string_view, 2> keys;
};
constexpr std::array<WinRecord, 3> kWinRecords = {{
    {10, {prefs::kStage10Clear, {}}},
    {20, {prefs::kStage20Clear, prefs::kColorUnlock[1]}},
    {30, {prefs::kStage30Clear, prefs::kColorUnlock[2]}},
}};

} // namespace

std::optional<std::string> StageManager::StageLabel(int stage, int slots) {
    // With 31 slots, stage 31 is the final board and gets the dashes, as does anything below 1.
    if (stage < 1 || stage >= slots) return std::string("   Stage: --");
    // Numbers restart within each difficulty: stage 12 gives 12 - 11 + 1 = 2 and reads "N-02".
    for (const Difficulty& d : kDifficulties)
        if (stage >= d.first && stage <= d.last)
            return fmt::format("   Stage: {}-{:02}", d.letter, stage - d.first + 1);
    return std::nullopt;
}

void StageManager::awake() {
    registerOperation(std::string(calls::kReadyToStart), [this] { ReadyToStart(); });
    // Every slot exists from here on, even when its object is not found, so an index always stands
    // for the same stage.
    stageGO.assign(kSlotCount, {});
    for (int k = 0; k < kStageCount; ++k)
        stageGO[static_cast<size_t>(k)] = eng::ObjectHandle(world().find(fmt::format("Stage{:02}", k + 1)));
    stageGO.back() = eng::ObjectHandle(world().find(names::kStageOver));
    // The final board covers the screen, and a scene's first presses reach the interface before any
    // start has run: left up until start, it would swallow a tap meant for the start panel.
    if (eng::GameObject* board = stageGO.back().get())
        board->setActive(false);
    else
        eng::log::warn(fmt::format("stage mode has no final board \"{}\" under \"{}\"", names::kStageOver,
                                   gameObject().name()));
}

void StageManager::start() {
    world().time().setTimeScale(0);
    hideAll();
    invoke(calls::kReadyToStart, kShowDelay);
    // The label can already name the chosen stage while the stage itself stays hidden until
    // ReadyToStart.
    currentStage = eng::prefs(world()).getInt(prefs::kStageModeIndex, 1);
    StageUIRefresh();
}

void StageManager::ReadyToStart() {
    showFromCurrent();
    StageUIRefresh();
}

void StageManager::NextStage(int i) {
    // Nothing fired at this stage may reach the next one.
    for (eng::GameObject* shell : world().findAllWithTag(tags::kBullet))
        world().destroy(*shell);
    for (eng::GameObject* o : world().objects())
        if (!o->isDestroyed() && o->getComponent<Puncture>()) world().destroy(*o);

    for (const WinRecord& r : kWinRecords)
        if (r.stage == i)
            for (std::string_view key : r.keys)
                if (!key.empty()) eng::prefs(world()).setInt(key, 1);

    // After stage 30 this is 31, which leads to index 30, the final board.
    currentStage = i + 1;
    // showFromCurrent only switches an object on, so the stage just won has to be hidden first.
    hideAll();
    showFromCurrent();
    StageUIRefresh();
}

void StageManager::hideAll() {
    for (const eng::ObjectHandle& slot : stageGO)
        if (eng::GameObject* o = slot.get()) o->setActive(false);
}

void StageManager::showFromCurrent() {
    const int slots = static_cast<int>(stageGO.size());
    if (currentStage < 1 || currentStage > slots) return;
    for (int k = currentStage - 1; k < slots; ++k) {
        if (eng::GameObject* o = stageGO[static_cast<size_t>(k)].get()) {
            // If stage 5 is absent and stage 6 exists, the search starts at k = 4, stops at k = 5
            // and sets currentStage to 6.
            currentStage = k + 1;
            o->setActive(true);
            return;
        }
        // insert reports true only for an index not yet in the set, which keeps each gap to one
        // warning.
        if (reportedMissing.insert(k).second)
            eng::log::warn(
                k < kStageCount
                    ? fmt::format("stage {} is missing; going on to the next stage", k + 1)
                    : fmt::format("stage mode has no final board \"{}\" to show", names::kStageOver));
    }
}

void StageManager::StageUIRefresh() {
    eng::Text* label = stageTextUI.get();
    if (!label) return;
    if (std::optional<std::string> text = StageLabel(currentStage, static_cast<int>(stageGO.size())))
        label->text = *text;
}

} // namespace game
