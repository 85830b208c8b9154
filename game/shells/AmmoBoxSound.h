#pragma once
// Plays the ammunition-box sound, which lives under the music player so that it outlasts scene
// loads, when sound effects are switched on. The scene binds AmmBoxSound to the box's animation
// or to a button.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class AmmoBoxSound : public eng::Component {
  public:
    // The source on the child "AmmoSound" of the music player tagged "BGM", found at creation.
    eng::Ref<eng::AudioSource> bulletBoxSound;

    void AmmBoxSound();

    void awake() override;
};

} // namespace game
