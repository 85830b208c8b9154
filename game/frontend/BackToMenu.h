#pragma once
// Gives a scene a button back to the menu: the scene binds the button's click to BackMenu.
#include "engine/core/Component.h"

namespace game {

class BackToMenu : public eng::Component {
  public:
    void BackMenu();
};

} // namespace game
