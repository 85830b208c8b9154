/*
 * Flips the saved sound settings from a play scene and keeps the labels and the music player in
 * line with them. Both switches go through flip, whose empty result stops them before any label or
 * audio changes. ShowSaved only reads, so unlike the menu's start it leaves odd stored values as
 * they are.
 */
#include "game/modes/SoundSwitches.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Services.h"
#include "engine/ui/Text.h"
#include "game/contracts/Contracts.h"

#include <optional>
#include <string>

namespace game {
namespace {

// Flips a 0/1 key; nullopt for any other stored value, which stays as it is.
std::optional<bool> flip(eng::PreferenceStore& store, std::string_view key) {
    // A key that was never saved counts as on, so the first press switches it off.
    const int stored = store.getInt(key, 1);
    if (stored != 0 && stored != 1) return std::nullopt;
    store.setInt(key, stored == 0 ? 1 : 0);
    return stored == 0;
}

void show(eng::Text* text, bool on, std::string_view onLabel, std::string_view offLabel) {
    if (text) text->text = std::string(on ? onLabel : offLabel);
}

} // namespace

void SoundSwitches::MusicSwitch() {
    const std::optional<bool> on = flip(eng::prefs(world()), prefs::kMusicOn);
    if (!on) return;
    show(musicText.get(), *on, kMusicOnLabel, kMusicOffLabel);
    eng::GameObject* player = world().findWithTag(tags::kBgm);
    eng::AudioSource* music = player ? player->getComponent<eng::AudioSource>() : nullptr;
    if (!music) return;
    // Paused is tested before not playing, so that held music continues through unPause and does
    // not reach the play branch. Music already playing is left alone.
    if (!*on)
        music->pause();
    else if (music->isPaused())
        music->unPause();
    else if (!music->isPlaying())
        // Music switched off before the game started never began; switching it on starts it.
        music->play();
}

void SoundSwitches::SoundSwitch() {
    if (const std::optional<bool> on = flip(eng::prefs(world()), prefs::kSoundOn))
        show(soundText.get(), *on, kSoundOnLabel, kSoundOffLabel);
}

void SoundSwitches::ShowSaved() {
    const eng::PreferenceStore& store = eng::prefs(world());
    // Only 1 reads as on: a missing key shows ON through the default, a stored 2 shows OFF.
    show(musicText.get(), store.getInt(prefs::kMusicOn, 1) == 1, kMusicOnLabel, kMusicOffLabel);
    show(soundText.get(), store.getInt(prefs::kSoundOn, 1) == 1, kSoundOnLabel, kSoundOffLabel);
}

} // namespace game
