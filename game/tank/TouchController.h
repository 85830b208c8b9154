#pragma once
// The touch controls of the tank, shared by the aiming panel (TouchPanelA) and the driving panel
// (TouchPanelB), which sit under the object that carries this component.
//
// While the aiming panel is pressed the turret follows the finger, and a press released within
// 0.2 s of game time fires. While the driving panel is pressed the tank drives toward the
// finger's x. The last panel pressed decides the press type; releasing either one ends both.
//
// The marker `temp` is a scene object moved to the finger's world point each pressed frame; it is
// detached from its parent at start so it moves freely. The finger followed is the one whose press
// is in force, so another finger may hold an on-screen button meanwhile; controls bound in the scene
// press with the mouse pointer, and resuming the aim keeps the finger it had. The tank is found by the tag
// "Player" when the scene leaves `player` empty. Panels call in between frames, on the main thread.
#include "engine/core/Component.h"
#include "engine/core/Events.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace game {

class PlayerController;

class TouchController : public eng::Component {
  public:
    eng::Ref<PlayerController> player;
    eng::ObjectHandle temp;

    void awake() override;
    void start() override;
    void update() override;

    // Aiming panel: press, release (a short one fires), and resuming the aim without a new tap.
    void LookPressDown(eng::PointerId pressedBy = eng::kMousePointer);
    void LookPressUp();
    void LookPressRein();
    // Driving panel.
    void MovePressDown(eng::PointerId pressedBy = eng::kMousePointer);
    void MovePressUp();

  private:
    enum PressType { kNone = 0, kAim = 1, kDrive = 2 };

    void findPlayer();
    void aimAt(eng::Vec3 point);

    eng::Vec3 target{};
    bool isPressing = false;
    // Game-clock seconds of the last aiming press and of the last aiming release. Kept in double,
    // as the clock is, so that a long session does not blur the 0.2 s tap window.
    double pressTime = 0;
    int pressType = kNone;
    eng::PointerId finger = eng::kMousePointer;
};

} // namespace game
