/*
 * Repeats a movement step on each frame while its button is held, and answers a click with a
 * single action. PressButton() only stores a flag, so a press takes effect at the next update()
 * and lasts until the flag is cleared. Both paths compare the parent object's name with constants,
 * so renaming that object in a scene disables the button without an error.
 */
#include "game/tank/UIButtonPress.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "game/contracts/Contracts.h"
#include "game/tank/PlayerController.h"
#include "game/tank/TankAnimation.h"

#include <string_view>

namespace game {

namespace {

constexpr eng::Color kReleased{1, 1, 1, 1};
constexpr eng::Color kHeld{0.5f, 0.5f, 0.5f, 1};

// Pairs a parent name with the step to call, so another held button needs only another row.
struct HeldAction {
    std::string_view button;
    void (PlayerController::*step)();
};
constexpr HeldAction kHeldActions[] = {{children::kButtonML, &PlayerController::MoveLeft},
                                       {children::kButtonMR, &PlayerController::MoveRight},
                                       {children::kButtonRL, &PlayerController::TurnLeft},
                                       {children::kButtonRR, &PlayerController::TurnRight}};

// Null when no object has the tag or it lacks a PlayerController, so callers check before using
// it.
PlayerController* tank(const eng::World& world) {
    eng::GameObject* o = world.findWithTag(tags::kPlayer);
    return o ? o->getComponent<PlayerController>() : nullptr;
}

} // namespace

void UIButtonPress::update() {
    // The tint is set afresh each frame, which is how a release turns the image white again.
    if (thisImage) thisImage->color = kReleased;
    if (!isPress) return;
    if (thisImage) thisImage->color = kHeld;

    const eng::Transform* parent = transform().parent();
    if (!parent) return;
    const std::string& button = parent->gameObject().name();
    for (const HeldAction& a : kHeldActions)
        if (button == a.button) {
            if (PlayerController* p = tank(world())) (p->*a.step)();
            return;
        }
}

void UIButtonPress::PressButton(bool i) {
    isPress = i;
}

void UIButtonPress::ClickButton() {
    const eng::Transform* parent = transform().parent();
    if (!parent) return;
    const std::string& button = parent->gameObject().name();
    if (button == children::kButtonAmmo)
        if (eng::GameObject* box = world().find(names::kAmmoBox))
            if (auto* animator = box->getComponent<eng::Animator>()) animator->setBool(anim::kIsOpen, true);
    if (button == children::kButtonFire)
        if (PlayerController* p = tank(world())) p->CannonFire();
}

} // namespace game
