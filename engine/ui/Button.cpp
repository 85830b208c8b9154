#include "engine/ui/Button.h"

namespace eng {
namespace {
// A copy is run: an action may change the button's own lists (a one-shot binding) or destroy it.
void run(std::vector<Button::Action> actions) {
    for (auto& a : actions)
        if (a) a();
}
} // namespace

void Button::onPointerDown(const PointerEvent&) {
    if (interactable) run(onPress);
}

void Button::onPointerUp(const PointerEvent&) {
    if (interactable) run(onRelease);
}

void Button::click() {
    if (interactable) run(onClick);
}

} // namespace eng
