#pragma once
// The pause of a play scene. The pause control, the keyboard's pause key and the app leaving the
// player's sight (focus lost, minimised, sent to the background) all pause through the tank's own
// pause and show the pause panel; only the player resumes, from the panel or the pause key.
//
// A game already held still (the start panel, the advert board, the die board, a video showing:
// time scale 0, or one of `boards` shown) is left as it is: resuming from a panel opened over
// those would set the game running beneath them.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/Keys.h"

#include <vector>

namespace game {

class PauseControl : public eng::Component {
  public:
    static constexpr eng::Key kPauseKey = eng::Key::P;

    eng::ObjectHandle panel;               // the pause panel, hidden while the game runs
    std::vector<eng::ObjectHandle> boards; // boards that hold the game still on their own

    // Pauses and shows the panel, unless the game is already held still.
    void Pause();
    // Hides the panel and sets the game running again.
    void Resume();
    bool panelShown() const;
    // Leaves for the menu; the menu runs at full speed again.
    void BackToMenu();

    void update() override;

  private:
    bool running() const;
};

} // namespace game
