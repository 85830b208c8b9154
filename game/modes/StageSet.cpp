/*
 * Runs a single stage: it hands the tank its ammunition, watches the blocks and reports the win.
 * awake registers Check, onEnable repeats it while the stage is shown, and start reads the stage
 * number from the object's name and finds the label and the StageManager. When no blocks are left,
 * Check passes that number to NextStage, which moves the game on.
 */
#include "game/modes/StageSet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/contracts/Contracts.h"
#include "game/modes/StageManager.h"
#include "game/tank/PlayerController.h"

#include <fmt/format.h>

#include <array>
#include <cctype>

namespace game {

namespace {

constexpr float kCheckSeconds = 1;

struct TitleRange {
    int first, last;
    std::string_view prefix;
};
constexpr std::array<TitleRange, 3> kTitles = {
    {{1, 10, "EASY - "}, {11, 20, "NORMAL - "}, {21, 30, "HARD - "}}};

} // namespace

std::optional<std::string> StageSet::StageTitle(int n) {
    // Stage 12 falls in the second range and becomes "NORMAL - 02"; a number outside all ranges,
    // such as 0, gives no title.
    for (const TitleRange& t : kTitles)
        if (n >= t.first && n <= t.last) return fmt::format("{}{:02}", t.prefix, n - t.first + 1);
    return std::nullopt;
}

int StageSet::NumberFromName(std::string_view name) {
    // The digits are taken from positions 5 and 6, so "Stage07" gives 7, while "Stage1" is too
    // short and gives 0. The cast is needed because isdigit is undefined for negative char values.
    if (name.size() < 7 || !std::isdigit(static_cast<unsigned char>(name[5])) ||
        !std::isdigit(static_cast<unsigned char>(name[6])))
        return 0;
    return (name[5] - '0') * 10 + (name[6] - '0');
}

void StageSet::awake() {
    registerOperation(std::string(calls::kCheck), [this] { Check(); });
}

void StageSet::start() {
    currentStageInt = NumberFromName(gameObject().name());
    if (currentStageInt == 0)
        eng::log::warn(
            fmt::format("StageSet on \"{}\": the name carries no stage number (Stage01 to Stage30)",
                        gameObject().name()));
    eng::Transform* ui = transform().find(children::kStageUI);
    thisUI = eng::ObjectHandle(ui ? &ui->gameObject() : nullptr);
    // Each step passes a missing object on as null, so a stage without this interface ends in the
    // warning below.
    eng::Transform* title = ui ? ui->find(children::kWaveText) : nullptr;
    currentStageTextUI = title ? title->gameObject().getComponent<eng::Text>() : nullptr;
    if (eng::Text* label = currentStageTextUI.get()) {
        if (std::optional<std::string> text = StageTitle(currentStageInt)) label->text = *text;
    } else {
        eng::log::warn(fmt::format("stage \"{}\" has no title label \"{}/{}\"", gameObject().name(),
                                   children::kStageUI, children::kWaveText));
    }
    eng::GameObject* manager = world().find(names::kStageManager);
    stageManager = manager ? manager->getComponent<StageManager>() : nullptr;
}

void StageSet::onEnable() {
    // The first check comes a full interval after the stage is shown, and a win is noticed up to
    // that long after the last block goes.
    invokeRepeating(calls::kCheck, kCheckSeconds, kCheckSeconds);
    eng::GameObject* tank = world().findWithTag(tags::kPlayer);
    playerCon = tank ? tank->getComponent<PlayerController>() : nullptr;
    // The stage's own amounts are handed over on each enabling, so every stage starts with its set
    // load.
    if (PlayerController* p = playerCon.get()) p->BulletAmountSet(AP, AP_G, HE, HE_G);
}

void StageSet::onDisable() {
    cancelInvoke(calls::kCheck);
}

void StageSet::Check() {
    blockAmount = static_cast<int>(world().countWithTag(tags::kBlocks));
    if (blockAmount != 0) return;
    // The repeat stops before the win is reported, so one cleared stage calls NextStage once.
    cancelInvoke(calls::kCheck);
    if (StageManager* manager = stageManager.get())
        manager->NextStage(currentStageInt);
    else
        eng::log::warn(fmt::format("stage \"{}\" was won but no \"{}\" is there to go on",
                                   gameObject().name(), names::kStageManager));
}

} // namespace game
