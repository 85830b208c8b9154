#pragma once
// The aiming panel: a pointer-catching area whose press and release go to the TouchController on
// its own object or its nearest ancestor. Pointer exit changes nothing; the aim goes on until the
// pointer is released.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class TouchController;

class TouchPanelA : public eng::Component {
  public:
    eng::Ref<TouchController> tc;

    void awake() override;
    void onPointerDown(const eng::PointerEvent&) override;
    void onPointerUp(const eng::PointerEvent&) override;
};

} // namespace game
