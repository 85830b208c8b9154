/*
 * Starts a sound once, then enlarges and fades a label on each update until its alpha reaches
 * zero.
 */
#include "game/shells/GetAmmoText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <cmath>
#include <fmt/format.h>

namespace game {

namespace {
constexpr float kFadePerFrame = 0.02f;
} // namespace

void GetAmmoText::awake() {
    text = gameObject().getComponent<eng::Text>();
    if (!text) eng::log::warn(fmt::format("pickup text \"{}\" has no text label", gameObject().name()));
}

void GetAmmoText::start() {
    if (ammoSound) world().instantiate(*ammoSound, transform().position(), 0);
}

void GetAmmoText::update() {
    eng::Text* label = text.get();
    // Without a label there is no alpha to run out, so the object is removed at once.
    if (!label) {
        world().destroy(gameObject());
        return;
    }
    const float scale = world().time().timeScale();
    // Rounded down to whole points: at time scale 0.5 the text fades by 0.01 but does not grow.
    label->fontSize += static_cast<int>(std::floor(scale));
    label->color.a -= kFadePerFrame * scale;
    if (label->color.a <= 0) world().destroy(gameObject());
}

} // namespace game
