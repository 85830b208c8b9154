#pragma once
// Gives any scene a button that returns to the main menu.
#include "engine/core/Component.h"

namespace game {

class BackToMenu : public eng::Component {
  public:
    // Bound to a back button: loads "MenuScene".
    void BackMenu();
};

} // namespace game
