/*
 * Carries the music object across scene loads and handles Escape every frame.
 */
#include "game/frontend/BGM.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/runtime/Services.h"
#include "game/contracts/Contracts.h"

namespace game {

void BGM::start() {
    // Comes before the audio check, so the object persists and keeps handling Escape even without
    // an audio source.
    world().keepAcrossLoads(gameObject());
    auto* music = gameObject().getComponent<eng::AudioSource>();
    if (!music) return;
    // A missing key counts as music on.
    if (eng::prefs(world()).getInt(prefs::kMusicOn, 1) == 1)
        music->unPause();
    else
        music->pause();
}

void BGM::update() {
    if (!eng::input(world()).pressed(eng::Key::Escape)) return;
    if (world().activeSceneName() != scenes::kMenu)
        world().loadScene(scenes::kMenu);
    else
        world().quit();
}

} // namespace game
