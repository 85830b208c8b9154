#pragma once
// Keyboard play for desktop players, on the tank: drive on A / D, turn the turret on the Left and
// Right arrows, fire on Space, open the ammunition box on S, load the box's kinds left to right on
// F1 to F4. None of these is a developer key or a key another scene reads; the pause key is
// PauseControl's, fullscreen (F11) the engine's. Keys do nothing while the game is held still.
#include "engine/core/Component.h"

namespace game {

class KeyboardPlay : public eng::Component {
  public:
    void update() override;
};

} // namespace game
