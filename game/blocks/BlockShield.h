#pragma once
// The shield of a block: the sprite child "Block_OutSide", tinted by the block's hit points
// (BlockHP) and sized every frame by the block field or the menu backdrop, which pulse all shields
// together through ShieldGrow.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class BlockShield : public eng::Component {
  public:
    // Itself. A reference to itself lives exactly as long as the component, so it needs no handle;
    // the pulse reads it for every block every frame.
    BlockShield* _ins = nullptr;

    // Local scale (i, i, 0). Called for every block every frame, so it does nothing else.
    void ShieldGrow(float i);

    void awake() override;
};

} // namespace game
