#pragma once
// Gives any scene a button back to the main menu: BackMenu is bound to the button.
#include "engine/core/Component.h"

namespace game {

class BackToMenu : public eng::Component {
  public:
    void BackMenu();
};

} // namespace game
