/*
 * Flips the saved option first, then reads it back to pick the label; either label may be left
 * unset.
 */
#include "game/blocks/HitPointSwitch.h"

#include "engine/core/GameObject.h"
#include "game/blocks/HitPointMarks.h"

namespace game {

void HitPointSwitch::Switch() {
    switchHitPointNumbers(world());
    ShowSaved();
}

void HitPointSwitch::ShowSaved() {
    const bool shown = hitPointNumbersShown(world());
    if (onLabel) onLabel->setActive(shown);
    if (offLabel) offLabel->setActive(!shown);
}

} // namespace game
