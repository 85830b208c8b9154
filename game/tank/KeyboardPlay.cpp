/*
 * Turns the state of the keys into calls on the PlayerController of the same object, once per
 * update. Held keys repeat a drive or turn step, while firing, opening the box and loading react
 * to a press. The tank is looked up each time, and without one the keys have no effect. Firing is
 * handled before loading, so Space and a load key pressed in the same frame fire the kind that was
 * loaded before.
 */
#include "game/tank/KeyboardPlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/runtime/Services.h"
#include "engine/ui/Animator.h"
#include "game/contracts/Contracts.h"
#include "game/shells/ShellKinds.h"
#include "game/tank/PlayerController.h"
#include "game/tank/TankAnimation.h"

#include <iterator>

namespace game {
namespace {

struct HeldKey {
    eng::Key key;
    void (PlayerController::*step)();
};
constexpr HeldKey kHeldKeys[] = {{eng::Key::A, &PlayerController::MoveLeft},
                                 {eng::Key::D, &PlayerController::MoveRight},
                                 {eng::Key::Left, &PlayerController::TurnLeft},
                                 {eng::Key::Right, &PlayerController::TurnRight}};

// The ammunition box's cards, left to right.
constexpr eng::Key kLoadKeys[shells::kKindCount] = {eng::Key::F1, eng::Key::F2, eng::Key::F3, eng::Key::F4};

constexpr eng::Key kFireKey = eng::Key::Space;
constexpr eng::Key kBoxKey = eng::Key::S;

} // namespace

void KeyboardPlay::update() {
    if (world().time().timeScale() == 0) return;
    auto* tank = gameObject().getComponent<PlayerController>();
    if (!tank) return;
    const eng::Input& in = eng::input(world());

    for (const HeldKey& k : kHeldKeys)
        if (in.held(k.key)) (tank->*k.step)();
    if (in.pressed(kFireKey)) tank->CannonFire();
    if (in.pressed(kBoxKey) && tank->bulletBox) tank->bulletBox->setBool(anim::kIsOpen, true);
    // The card's index becomes the kind's code: F3 is index 2 and loads code 3, HE. If several
    // load keys go down together, the leftmost card wins.
    for (size_t k = 0; k < std::size(kLoadKeys); ++k)
        if (in.pressed(kLoadKeys[k])) {
            tank->Button_LoadBullet(shells::codeOf(k));
            break;
        }
}

} // namespace game
