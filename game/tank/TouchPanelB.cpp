/*
 * Passes pointer presses and releases on this panel to the TouchController that awake() looks up;
 * without one, both do nothing.
 */
#include "game/tank/TouchPanelB.h"

#include "engine/core/GameObject.h"
#include "game/tank/TouchController.h"

namespace game {

void TouchPanelB::awake() {
    tc = gameObject().getComponentInParent<TouchController>();
}

void TouchPanelB::onPointerDown(const eng::PointerEvent& e) {
    if (tc) tc->MovePressDown(e.pointer);
}

void TouchPanelB::onPointerUp(const eng::PointerEvent&) {
    if (tc) tc->MovePressUp();
}

} // namespace game
