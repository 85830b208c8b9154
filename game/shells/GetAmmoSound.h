#pragma once
// The pickup sound: at creation it picks one of its clips at random, and at start it moves to the
// camera and plays. It does not consult the sound switch and does not remove itself; its template
// decides both (a DestroySelf on it does).
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <vector>

namespace game {

class GetAmmoSound : public eng::Component {
  public:
    std::vector<eng::AudioClipRef> clips; // at least one
    eng::Ref<eng::AudioSource> ad;        // the source on the same object, found at creation

    void awake() override;
    void start() override;
};

} // namespace game
