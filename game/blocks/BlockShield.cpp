#include "game/blocks/BlockShield.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefetch.h"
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
    return child ? child->gameObject().getComponent<BlockShield>() : nullptr;
}

void BlockShield::OfEach(std::span<eng::GameObject* const> blocks, std::vector<BlockShield*>& into,
                         Scratch& scratch) {
    // Far enough ahead to cover a miss to memory, near enough that the lines are still there.
    constexpr size_t kAhead = 16, kNearer = 8;
    const size_t n = blocks.size();
    const eng::Name name = ChildName();
    scratch.children.resize(n);
    for (size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) eng::prefetch(&blocks[i + kAhead]->transform(), sizeof(eng::Transform));
        scratch.children[i] = blocks[i]->transform().find(name);
    }
    into.resize(n);
    for (size_t i = 0; i < n; ++i) {
        if (i + kAhead < n && scratch.children[i + kAhead]) eng::prefetch(scratch.children[i + kAhead]);
        if (i + kNearer < n && scratch.children[i + kNearer])
            eng::prefetch(&scratch.children[i + kNearer]->gameObject(), sizeof(eng::GameObject));
        eng::Transform* child = scratch.children[i];
        into[i] = child ? child->gameObject().getComponent<BlockShield>() : nullptr;
    }
}

} // namespace game
