#pragma once
// The shield of a block: the sprite child "Block_OutSide", tinted by the block's hit points
// (BlockHP) and sized every frame by the block field or the menu backdrop, which pulse all shields
// together through ShieldGrow.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Name.h"

#include <span>
#include <vector>

namespace eng {
class GameObject;
}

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
    // The shields of many blocks, in their order (nullptr for a block without one): what the pulse
    // asks for every frame. Each block leads to its shield object and on to the component, three
    // places apart on the heap, so the walk goes in stages that fetch ahead what the next needs.
    struct Scratch {
        std::vector<eng::Transform*> children;
    };
    static void OfEach(std::span<eng::GameObject* const> blocks, std::vector<BlockShield*>& into,
                       Scratch& scratch);

    void awake() override;
};

} // namespace game
