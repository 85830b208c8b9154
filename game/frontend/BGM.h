#pragma once
// The music player, tagged "BGM": one object that the menu creates on its first visit and that
// then lives through every scene load, so the music never restarts. It applies the music switch
// once, at its start (afterwards only the menu's switch pauses and resumes it), and it watches
// Escape: outside the menu Escape goes back to the menu, in the menu it quits.
#include "engine/core/Component.h"

namespace game {

class BGM : public eng::Component {
  public:
    void start() override;
    void update() override;
};

} // namespace game
