#pragma once
// A button on a UI object that catches the pointer (an Image with raycastTarget).
//
//   pointer action                           | reports
//   -----------------------------------------|------------------------------------
//   down over the button                     | onPress
//   up over the button after a down on it    | onRelease, then onClick
//   up elsewhere after a down on it          | onRelease (no click)
//   down elsewhere, up over the button       | nothing
//   any move                                 | nothing
// A button held by one finger ignores the other fingers until it is released; a tap never clicks
// twice.
#include "engine/core/Component.h"

#include <functional>
#include <vector>

namespace eng {

class Button final : public Component {
  public:
    using Action = std::function<void()>;
    std::vector<Action> onPress, onRelease, onClick;
    bool interactable = true;

    void onPointerDown(const PointerEvent&) override;
    void onPointerUp(const PointerEvent&) override;
    // Delivered by the UI system when the pointer is released over the object it went down on.
    void click();
};

} // namespace eng
