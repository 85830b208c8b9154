#pragma once
// One stage of stage mode played headless on the real scene, through the tank's own operations:
// the ones the on-screen buttons call (drive, turn, load, fire) and the start control.
#include "engine/runtime/Engine.h"

#include <memory>

namespace game {
class PlayerController;
}

namespace app {

// A shot as a player makes it: drive to x and turn the turret to angle (degrees left of straight
// up, -70 to 70) together, one step a frame; wait some frames; load the kind; fire.
struct Shot {
    float x = 0;
    int angle = 0;
    int kind = 1; // 1 AP, 2 AP_G, 3 HE, 4 HE_G
    int wait = 0;
};

class StagePlay {
  public:
    // Opens the stage scene on stage n with nothing drawn and the records in memory only, starts
    // it and waits until the stage is on show. draw: render into an offscreen surface.
    StagePlay(int stage, bool draw = false);
    ~StagePlay();

    bool shown() const; // the stage object is on show
    bool won() const;   // no block is left
    int hitPointsLeft() const;
    long frames() const { return frames_; }

    // Drives and turns until the tank stands at the shot's place and angle (no frame is run when
    // it already does).
    void approach(const Shot& shot);
    // Waits, loads and fires, then runs until the shell and its impact are gone.
    void fire(const Shot& shot);
    void step(int n = 1);

    eng::Engine& engine() { return *engine_; }
    game::PlayerController& tank();

  private:
    void settle();

    int stage_;
    float sky_ = 5; // above the highest block and wall of the stage
    std::unique_ptr<eng::Engine> engine_;
    long frames_ = 0;
};

} // namespace app
