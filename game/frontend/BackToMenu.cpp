/*
 * Loads the menu scene when its button asks.
 */
#include "game/frontend/BackToMenu.h"

#include "engine/core/World.h"
#include "game/contracts/Contracts.h"

namespace game {

void BackToMenu::BackMenu() {
    world().loadScene(scenes::kMenu);
}

} // namespace game
