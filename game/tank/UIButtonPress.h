#pragma once
// An on-screen button of the tank. It sits on a child of the button object, and the name of that
// parent chooses what it does: "ButtonML", "ButtonMR", "ButtonRL" and "ButtonRR" drive and turn
// once per frame while held; "ButtonAmmo" opens the ammunition box and "ButtonFire" fires on a
// click. Any other parent name does nothing.
//
// The scene binds the button's press and release to PressButton(true) and PressButton(false), and
// its click to ClickButton(). The tank is found by the tag "Player" at every action. The image,
// when set, shows white while released and grey while held.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class Image;
}

namespace game {

class UIButtonPress : public eng::Component {
  public:
    eng::Ref<eng::Image> thisImage;

    void update() override;

    void PressButton(bool i);
    void ClickButton();

  private:
    bool isPress = false;
};

} // namespace game
