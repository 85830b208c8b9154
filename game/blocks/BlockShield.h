#pragma once
// The shield of a block: the sprite child "Block_OutSide", tinted by the block's hit points
// (BlockHP) and sized every frame by the block field or the menu backdrop, which pulse all shields
// together through ShieldGrow.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Name.h"
#include "engine/core/Prefetch.h"

#include <algorithm>
#include <array>
#include <span>

namespace game {

class BlockShield : public eng::Component {
  public:
    // Itself. A reference to itself lives exactly as long as the component, so it needs no handle;
    // the pulse reads it for every block every frame.
    BlockShield* _ins = nullptr;

    // The bounds of the pulse both the block field and the menu backdrop run.
    static constexpr float kPulseMin = 1.2f;
    static constexpr float kPulseMax = 1.3f;

    // Local scale (i, i, 0). Called for every block every frame, so it does nothing else.
    void ShieldGrow(float i);

    // One frame of the pulse: the scale steps towards the bound it is heading for and turns once it
    // reaches it. Frame steps, not game time, so the shields pulse on while the game is paused.
    static void Swing(bool& isGrowing, float& growValue, float growSpeed);
    // The shield of a block: its child "Block_OutSide", looked up by an interned name since the
    // pulse asks for every block every frame.
    static eng::Name ChildName();
    static BlockShield* Of(const eng::GameObject& block);
    // Calls visit(block, shield) for every block in order, shield nullptr for a block without one:
    // what the pulse asks for every frame. Each block leads to its shield's object (its transform
    // and its component lists, fetched together) and on to the component, three places apart on
    // the heap, so the walk goes a batch of blocks at a time: it finds every shield child of the
    // batch first, then looks up the components a fixed distance ahead of the visits, so the
    // memory waits of a batch overlap. Fetching the blocks themselves ahead as well measured no
    // faster, even with 10,000 of them.
    // The visitor is taken by value: a copy of its own keeps what it captured in registers across
    // the shield writes, which could otherwise reach a caller's object.
    template <class Visit> static void ForEachOf(std::span<eng::GameObject* const> blocks, Visit visit);

    void awake() override;
};

template <class Visit> void BlockShield::ForEachOf(std::span<eng::GameObject* const> blocks, Visit visit) {
    constexpr size_t kBatch = 32;
    // The component look-up runs this many blocks ahead of the visits, in the same loop, so a
    // BlockShield fetched by one has arrived when its visit reads it.
    constexpr size_t kLead = 16;
    std::array<eng::Transform*, kBatch> child;
    std::array<BlockShield*, kBatch> shield;
    const eng::Name name = ChildName();
    const size_t n = blocks.size();
    // A fetch is only a hint and never faults, so a missing child or component is fetched from
    // null rather than tested for first.
    auto lookUp = [&](size_t k) {
        shield[k] = child[k] ? child[k]->gameObject().getComponent<BlockShield>() : nullptr;
        eng::prefetch(shield[k], sizeof(BlockShield));
    };
    for (size_t base = 0; base < n; base += kBatch) {
        const size_t m = std::min(kBatch, n - base);
        for (size_t k = 0; k < m; ++k) {
            child[k] = blocks[base + k]->transform().find(name);
            eng::prefetch(child[k]);
            eng::GameObject::prefetchComponentsOf(child[k]);
        }
        const size_t lead = std::min(kLead, m);
        for (size_t k = 0; k < lead; ++k)
            lookUp(k);
        for (size_t k = lead; k < m; ++k) {
            lookUp(k);
            visit(*blocks[base + k - lead], shield[k - lead]);
        }
        for (size_t k = m - lead; k < m; ++k)
            visit(*blocks[base + k], shield[k]);
    }
}

} // namespace game
