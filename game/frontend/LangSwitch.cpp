/*
 * Picks one of three text objects by the saved language number, once, in awake; a later change of
 * the preference does not reach an object already awake.
 */
#include "game/frontend/LangSwitch.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/Services.h"
#include "game/contracts/Contracts.h"

namespace game {

void LangSwitch::awake() {
    const int language = eng::prefs(world()).getInt(prefs::kLangSet, 0);
    eng::ObjectHandle* versions[] = {&langTextUS, &langTextTW, &langTextJP};
    // Hiding all three first leaves at most one visible, whatever the scene had switched on.
    for (eng::ObjectHandle* version : versions)
        if (eng::GameObject* o = version->get()) o->setActive(false);
    eng::ObjectHandle& shown = language == 2 ? langTextJP : language == 1 ? langTextTW : langTextUS;
    if (eng::GameObject* o = shown.get()) o->setActive(true);
}

} // namespace game
