#include "game/shells/AmmoBoxSound.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/runtime/Services.h"
#include "game/contracts/Contracts.h"

#include <fmt/format.h>

namespace game {

void AmmoBoxSound::awake() {
    eng::GameObject* music = world().findWithTag(tags::kBgm);
    eng::Transform* child = music ? music->transform().find(children::kAmmoSound) : nullptr;
    bulletBoxSound = child ? child->gameObject().getComponent<eng::AudioSource>() : nullptr;
    // A play scene opened straight from the command line comes before any menu, so before the
    // music player: the box is silent then, which is worth a line but not a scene fault.
    if (!music)
        eng::log::warn(fmt::format("ammunition-box sound on \"{}\": no music player tagged \"{}\" yet (the "
                                   "menu makes it), so the box stays silent",
                                   gameObject().name(), tags::kBgm));
    else if (!bulletBoxSound)
        eng::log::warn(
            fmt::format("ammunition-box sound on \"{}\": no audio source on child \"{}\" of the object "
                        "tagged \"{}\"",
                        gameObject().name(), children::kAmmoSound, tags::kBgm));
}

void AmmoBoxSound::AmmBoxSound() {
    if (eng::prefs(world()).getInt(prefs::kSoundOn, 1) != 1) return;
    if (eng::AudioSource* sound = bulletBoxSound.get()) sound->play();
}

} // namespace game
