#pragma once
// The shield of a block: the sprite child "Block_OutSide", tinted by the block's hit points
// (BlockHP) and sized every frame by the block field or the menu backdrop, which pulse all shields
// together through ShieldGrow.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Name.h"
#include "engine/core/Prefetch.h"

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
    // Calls visit(k, shield) for every block k in order, shield nullptr for a block without one: what
    // the pulse asks for every frame. Each block leads to its shield's transform, on to the shield's
    // object and on to the component, four places apart on the heap, so the walk is a pipeline:
    // while one block is visited, the blocks after it are at earlier stages, each stage reading
    // what the one before fetched a few blocks ago.
    template <class Visit> static void ForEachOf(std::span<eng::GameObject* const> blocks, Visit&& visit);

    void awake() override;
};

template <class Visit> void BlockShield::ForEachOf(std::span<eng::GameObject* const> blocks, Visit&& visit) {
    // Eight blocks a stage covers a miss to memory; the rings hold what the later stages still need.
    constexpr size_t kStep = 8, kStages = 4, kRing = 64;
    static_assert(kRing >= kStep * kStages && (kRing & (kRing - 1)) == 0);
    std::array<eng::Transform*, kRing> child{};
    std::array<eng::GameObject*, kRing> object{};
    std::array<BlockShield*, kRing> shield{};
    const eng::Name name = ChildName();
    const size_t n = blocks.size();
    for (size_t i = 0; i < n + kStages * kStep; ++i) {
        if (i < n) eng::prefetch(&blocks[i]->transform(), sizeof(eng::Transform));
        if (const size_t k = i - kStep; i >= kStep && k < n) {
            eng::Transform*& c = child[k % kRing];
            c = blocks[k]->transform().find(name);
            if (c) eng::prefetch(c);
        }
        if (const size_t k = i - 2 * kStep; i >= 2 * kStep && k < n) {
            eng::GameObject*& o = object[k % kRing];
            o = child[k % kRing] ? &child[k % kRing]->gameObject() : nullptr;
            if (o) o->prefetchComponents();
        }
        if (const size_t k = i - 3 * kStep; i >= 3 * kStep && k < n) {
            BlockShield*& s = shield[k % kRing];
            s = object[k % kRing] ? object[k % kRing]->getComponent<BlockShield>() : nullptr;
            if (s) eng::prefetch(s, sizeof(BlockShield));
        }
        if (const size_t k = i - kStages * kStep; i >= kStages * kStep) visit(k, shield[k % kRing]);
    }
}

} // namespace game
