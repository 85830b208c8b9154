#pragma once
// Short ways for components to reach the engine's services. The runtime registers every one of
// them before any scene is built, so these never return a missing service inside a running game.
#include "engine/ads/RewardedVideoClient.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Viewport.h"

namespace eng {

inline PreferenceStore& prefs(const World& w) {
    return *w.service<PreferenceStore>();
}
inline Input& input(const World& w) {
    return *w.service<Input>();
}
inline PhysicsSystem& physics(const World& w) {
    return *w.service<PhysicsSystem>();
}
inline RewardedVideoClient& ads(const World& w) {
    return *w.service<RewardedVideoClient>();
}
inline Camera* mainCamera(const World& w) {
    return Camera::main(w);
}

} // namespace eng
