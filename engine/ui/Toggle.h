#pragma once
// An on/off switch. A click flips it; toggles that share a non-empty group behave as radio
// buttons: turning one on turns the others off, and the one that is on cannot be turned off by a
// click. onValueChanged reports every change of isOn with the new value.
#include "engine/core/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {

class Toggle final : public Component {
  public:
    static constexpr bool kTracked = true;
    std::string group;
    std::vector<std::function<void(bool)>> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    // Sets the flag without reporting, for initial values.
    void setIsOnWithoutNotify(bool on) { isOn_ = on; }
    void click();

  private:
    bool isOn_ = false;
};

} // namespace eng
