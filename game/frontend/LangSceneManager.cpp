/*
 * Links the three toggles to the saved language by position: awake turns the saved choice into one
 * lit toggle, and GoPlay turns the lit toggle back into a number before the menu loads.
 */
#include "game/frontend/LangSceneManager.h"

#include "engine/core/World.h"
#include "engine/runtime/Services.h"
#include "game/contracts/Contracts.h"

namespace game {

void LangSceneManager::awake() {
    const int stored = eng::prefs(world()).getInt(prefs::kLangSet, 0);
    eng::Toggle* toggles[] = {toggle1.get(), toggle2.get(), toggle3.get()};
    // Only 1 and 2 are kept; a stored 7, for example, becomes 0 and lights toggle1.
    const int shown = stored == 1 || stored == 2 ? stored : 0;
    for (int k = 0; k < 3; ++k)
        if (toggles[k]) toggles[k]->setIsOn(k == shown);
}

void LangSceneManager::GoPlay() {
    eng::Toggle* toggles[] = {toggle1.get(), toggle2.get(), toggle3.get()};
    for (int k = 0; k < 3; ++k) {
        if (toggles[k] && toggles[k]->isOn()) {
            eng::prefs(world()).setInt(prefs::kLangSet, k);
            break;
        }
    }
    world().loadScene(scenes::kMenu);
}

} // namespace game
