#include "engine/ui/Toggle.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace eng {
namespace {
// The toggles a group spans: same group name under the same canvas, hidden ones included, so a
// page of options that is shown later still has exactly one on.
std::vector<Toggle*> groupMates(const Toggle& self) {
    std::vector<Toggle*> mates;
    const Canvas* canvas = self.gameObject().getComponentInParent<Canvas>();
    for (Toggle* t : self.world().componentsOf<Toggle>()) {
        const GameObject& o = t->gameObject();
        if (t != &self && !o.isDestroyed() && t->group == self.group &&
            o.getComponentInParent<Canvas>() == canvas)
            mates.push_back(t);
    }
    // Creation order, so a group's reports come in the same order on every run.
    std::sort(mates.begin(), mates.end(), [](const Toggle* a, const Toggle* b) {
        return a->gameObject().serial() < b->gameObject().serial();
    });
    return mates;
}
} // namespace

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    // Others in the group go off (and report) before this one reports on, so a listener never sees
    // two toggles of a group on at once.
    if (on && !group.empty())
        for (Toggle* mate : groupMates(*this))
            if (mate->isOn()) mate->setIsOn(false);
    const auto listeners = onValueChanged;
    for (const auto& f : listeners)
        if (f) f(on);
}

void Toggle::click() {
    if (!group.empty() && isOn_) return;
    setIsOn(!isOn_);
}

} // namespace eng
