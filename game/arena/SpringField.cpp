/*
 * Scatters tufts at creation through the world's random source, and makes none when the template
 * is empty.
 */
#include "game/arena/SpringField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <fmt/format.h>

namespace game {

void SpringField::awake() {
    if (!Grass) {
        eng::log::warn(fmt::format("grass field \"{}\" has no grass template", gameObject().name()));
        return;
    }
    eng::Random& random = world().random();
    const int n = random.range(100, 150);
    for (int k = 0; k < n; ++k) {
        const float px = random.range(-y, x) / 10;
        const float py = random.range(-l, h) / 10;
        eng::GameObject& tuft = world().instantiate(*Grass, {px, py, 0}, 0);
        // Keeps the world position, so the field's own place does not shift the tuft.
        tuft.transform().setParent(&transform(), true);
        // Whole numbers 8 to 12 give sizes 0.8 to 1.2.
        const float s = static_cast<float>(random.range(8, 13)) / 10;
        tuft.transform().setLocalScale({s, s, s});
    }
}

} // namespace game
