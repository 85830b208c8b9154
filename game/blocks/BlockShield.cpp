/*
 * Sizes shields and computes their shared pulse; Swing keeps no state, so its caller holds the
 * direction and scale between frames.
 */
#include "game/blocks/BlockShield.h"

#include "engine/core/GameObject.h"
#include "game/contracts/Contracts.h"

namespace game {

void BlockShield::awake() {
    _ins = this;
}

void BlockShield::ShieldGrow(float i) {
    transform().setLocalScale({i, i, 0});
}

void BlockShield::Swing(bool& isGrowing, float& growValue, float growSpeed) {
    if (isGrowing) {
        // The turn is tested after the step and the value is not clamped; from 1.2 in steps of
        // 0.001 it takes about 100 frames to reach 1.3.
        growValue += growSpeed;
        if (growValue >= kPulseMax) isGrowing = false;
    } else {
        growValue -= growSpeed;
        if (growValue <= kPulseMin) isGrowing = true;
    }
}

eng::Name BlockShield::ChildName() {
    static const eng::Name shield = eng::Name::of(children::kShield);
    return shield;
}

BlockShield* BlockShield::Of(const eng::GameObject& block) {
    eng::Transform* child = block.transform().find(ChildName());
    // Null stands for either a missing child or a child without the component.
    return child ? child->gameObject().getComponent<BlockShield>() : nullptr;
}

} // namespace game
