/*
 * Builds two pieces for scenes to share: the tagged main camera and a tagged music player with a
 * child for the ammunition box sound. The camera is made anew on each call, while the player is
 * made once, marked to outlive scene loads, and found again by its tag.
 */
#include "content/Kit.h"
#include "content/Scenes.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Services.h"
#include "game/contracts/Contracts.h"

namespace content {

void buildCamera(eng::World& world) {
    eng::GameObject& cam = world.create("Main Camera");
    cam.setTag(game::tags::kMainCamera);
    auto& camera = cam.addComponent<eng::Camera>();
    camera.orthographicSize = 5;
    camera.background = {0.07f, 0.09f, 0.13f, 1};
}

void ensureMusicPlayer(eng::World& world) {
    // It survives scene loads, so a scene met a second time finds it already there, hidden or not.
    for (eng::GameObject* o : world.objects())
        if (o->compareTag(game::tags::kBgm)) return;
    // Without an audio system both clips stay null, but the objects and their tag are still made.
    auto* audio = world.service<eng::AudioSystem>();
    eng::GameObject& player = world.create("MusicPlayer");
    player.setTag(game::tags::kBgm);
    world.keepAcrossLoads(player);
    auto& music = player.addComponent<eng::AudioSource>();
    music.clip = audio ? audio->clip("music_main") : nullptr;
    music.loop = true;
    music.volume = 0.8f;
    // A player who has stored no choice gets music, because the default is 1.
    music.playOnAwake = eng::prefs(world).getInt(game::prefs::kMusicOn, 1) == 1;
    eng::GameObject& box = world.create(game::children::kAmmoSound, &player.transform());
    auto& boxSound = box.addComponent<eng::AudioSource>();
    boxSound.clip = audio ? audio->clip("ammo_box") : nullptr;
    boxSound.volume = 0.8f;
}

} // namespace content
