#include "game/blocks/BlockShield.h"

#include "engine/core/GameObject.h"

namespace game {

void BlockShield::awake() {
    _ins = this;
}

void BlockShield::ShieldGrow(float i) {
    transform().setLocalScale({i, i, 0});
}

} // namespace game
