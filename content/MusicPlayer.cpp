#include "content/MusicPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/contracts/Contracts.h"
#include "game/frontend/BGM.h"

namespace content {
namespace {

eng::AudioClipRef clip(eng::GameObject& o, std::string_view name) {
    auto* audio = o.world().service<eng::AudioSystem>();
    return audio ? audio->clip(name) : nullptr;
}

void build(eng::GameObject& player) {
    player.setTag(game::tags::kBgm);
    // The music starts with the object; BGM pauses it at once when the music switch is off, so
    // that the switch resumes it from the start rather than from nothing.
    auto& music = player.addComponent<eng::AudioSource>();
    music.clip = clip(player, "music_main");
    music.loop = true;
    music.volume = 0.8f;
    music.playOnAwake = true;
    player.addComponent<game::BGM>();
    eng::GameObject& box = player.world().create(game::children::kAmmoSound, &player.transform());
    auto& boxSound = box.addComponent<eng::AudioSource>();
    boxSound.clip = clip(box, "ammo_box");
    boxSound.volume = 0.8f;
}

} // namespace

const eng::Template& musicPlayer() {
    static const eng::Template recipe{"MusicPlayer", build};
    return recipe;
}

} // namespace content
