/*
 * Switches the object's audio source on or off from the sound preference, which counts as on when
 * unset, then schedules the object's removal.
 */
#include "game/shells/DestroySelf.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/runtime/Services.h"
#include "game/contracts/Contracts.h"

namespace game {

void DestroySelf::awake() {
    if (eng::AudioSource* sound = gameObject().getComponent<eng::AudioSource>())
        sound->setEnabled(eng::prefs(world()).getInt(prefs::kSoundOn, 1) != 0);
}

void DestroySelf::start() {
    world().destroy(gameObject(), time);
}

} // namespace game
