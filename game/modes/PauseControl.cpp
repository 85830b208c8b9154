/*
 * Decides when a play scene may be paused and resumed. update turns input into Pause or Resume,
 * each of which checks the present state first, so a repeated request has no effect once the panel
 * is up.
 */
#include "game/modes/PauseControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/runtime/Services.h"
#include "game/contracts/Contracts.h"
#include "game/tank/PlayerController.h"

#include <algorithm>

namespace game {

bool PauseControl::running() const {
    if (world().time().timeScale() == 0 || panelShown()) return false;
    // Empty handles in boards count as not shown, and an empty list never blocks a pause.
    return std::none_of(boards.begin(), boards.end(),
                        [](const eng::ObjectHandle& b) { return b && b->activeInHierarchy(); });
}

bool PauseControl::panelShown() const {
    return panel && panel->activeSelf();
}

void PauseControl::Pause() {
    PlayerController* tank = PlayerController::_ins.get();
    if (!tank || !running()) return;
    tank->SetPause(true);
    if (panel) panel->setActive(true);
}

void PauseControl::Resume() {
    PlayerController* tank = PlayerController::_ins.get();
    if (!tank || !panelShown()) return;
    panel->setActive(false);
    tank->SetPause(false);
}

void PauseControl::BackToMenu() {
    // MenuSceneController sets no time scale of its own, and its backdrop moves by game time, so a
    // scale of 0 would leave it still.
    world().time().setTimeScale(1);
    world().loadScene(scenes::kMenu);
}

void PauseControl::update() {
    const eng::Input& in = eng::input(world());
    if (in.leftSight()) Pause();
    if (in.pressed(kPauseKey)) panelShown() ? Resume() : Pause();
}

} // namespace game
