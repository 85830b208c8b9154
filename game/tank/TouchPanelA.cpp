/*
 * Forwards presses and releases to the controller found once in awake, and ignores them if there
 * is none.
 */
#include "game/tank/TouchPanelA.h"

#include "engine/core/GameObject.h"
#include "game/tank/TouchController.h"

namespace game {

void TouchPanelA::awake() {
    tc = gameObject().getComponentInParent<TouchController>();
}

void TouchPanelA::onPointerDown(const eng::PointerEvent& e) {
    if (tc) tc->LookPressDown(e.pointer);
}

void TouchPanelA::onPointerUp(const eng::PointerEvent&) {
    if (tc) tc->LookPressUp();
}

} // namespace game
