/*
 * Picks a random clip in awake, so that the source already holds it when start moves the object to
 * the camera and plays.
 */
#include "game/shells/GetAmmoSound.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/contracts/Contracts.h"

#include <fmt/format.h>

namespace game {

void GetAmmoSound::awake() {
    ad = gameObject().getComponent<eng::AudioSource>();
    if (!ad) {
        eng::log::warn(fmt::format("pickup sound \"{}\" has no audio source", gameObject().name()));
        return;
    }
    // With no clips the source keeps whatever clip it had, and start still calls play on it.
    if (clips.empty()) {
        eng::log::warn(fmt::format("pickup sound \"{}\" has no clips to choose from", gameObject().name()));
        return;
    }
    const int i = world().random().range(0, static_cast<int>(clips.size()));
    ad->clip = clips[static_cast<size_t>(i)];
}

void GetAmmoSound::start() {
    if (eng::GameObject* camera = world().findWithTag(tags::kMainCamera))
        transform().setPosition(camera->transform().position());
    else
        eng::log::warn(fmt::format("pickup sound \"{}\" found no object tagged \"{}\"", gameObject().name(),
                                   tags::kMainCamera));
    // Runs even when no camera was found; the sound then plays from where the object was created.
    if (ad) ad->play();
}

} // namespace game
