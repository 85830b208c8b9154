#pragma once
// The control that switches the blocks' hit-point numbers on and off, for any panel or menu: a
// button calls Switch; it shows `onLabel` or `offLabel` (two labels, say translated ones, of which
// one is shown) to match the saved option.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class HitPointSwitch : public eng::Component {
  public:
    eng::ObjectHandle onLabel;
    eng::ObjectHandle offLabel;

    void Switch();
    void ShowSaved();

    void awake() override { ShowSaved(); }
};

} // namespace game
