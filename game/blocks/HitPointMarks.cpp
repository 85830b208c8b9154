/*
 * Keeps a block's shield edge and its one or two digit sprites in step with its hit points and the
 * saved option. awake finds the sprites once, Show decides what each displays, and Mark::show
 * touches a renderer only when its visibility changes. Flipping the option saves it and then
 * refreshes the existing marks, each from its remembered count.
 */
#include "game/blocks/HitPointMarks.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Services.h"
#include "game/contracts/Contracts.h"

#include <algorithm>
#include <string_view>

namespace game {
namespace {

// The digit sprites by the digit they show.
constexpr std::array<std::string_view, 10> kDigitSprites = {"digit0", "digit1", "digit2", "digit3", "digit4",
                                                            "digit5", "digit6", "digit7", "digit8", "digit9"};

// Tries the root first, then each child in turn, and the first match wins; the result is null if
// nothing matches.
eng::SpriteRenderer* spriteUnder(const eng::Transform& root, eng::Name name) {
    eng::Transform* found = root.find(name);
    if (!found)
        for (eng::Transform* child : root.children())
            if ((found = child->find(name))) break;
    return found ? found->gameObject().getComponent<eng::SpriteRenderer>() : nullptr;
}

} // namespace

bool hitPointNumbersShown(const eng::World& world) {
    return eng::prefs(world).getInt(prefs::kShowBlockHP, 0) == 1;
}

bool switchHitPointNumbers(eng::World& world) {
    const bool shown = !hitPointNumbersShown(world);
    // Must be saved before the loop, since Refresh ends in Show, which reads the option back from
    // the store.
    eng::prefs(world).setInt(prefs::kShowBlockHP, shown ? 1 : 0);
    for (HitPointMarks* marks : world.componentsOf<HitPointMarks>())
        if (!marks->gameObject().isDestroyed()) marks->Refresh();
    return shown;
}

void HitPointMarks::awake() {
    // Interned once: every block made asks for the same three names.
    static const eng::Name edge = eng::Name::of(kShieldEdge);
    static const std::array<eng::Name, 2> digits = {eng::Name::of(kHitPointDigits[0]),
                                                    eng::Name::of(kHitPointDigits[1])};
    const auto find = [this](Mark& mark, eng::Name name) {
        eng::SpriteRenderer* sprite = spriteUnder(transform(), name);
        mark.sprite = sprite;
        // Starts from the renderer's real state; a wrong value here would make show return early
        // and leave the sprite as it was.
        mark.shown = sprite && sprite->enabled();
    };
    // The edge sits under the shield, so it pulses with it.
    find(edge_, edge);
    for (size_t i = 0; i < digits_.size(); ++i)
        find(digits_[i], digits[i]);
}

void HitPointMarks::Mark::show(bool on) {
    if (on == shown) return;
    shown = on;
    if (eng::SpriteRenderer* s = sprite.get()) s->setEnabled(on);
}

void HitPointMarks::Show(int hitPoints) {
    // Stored uncapped and before the early return, so a later Refresh can bring the digits back.
    hitPoints_ = hitPoints;
    edge_.show(hitPoints >= kEdgeFrom);

    if (!(hitPoints > 0 && hitPointNumbersShown(world()))) {
        for (Mark& digit : digits_)
            digit.show(false);
        return;
    }
    const int n = std::min(hitPoints, kMaxShown);
    const bool twoDigits = n >= 10;
    // 42 splits into 4 and 2; 7 gives 0 and 7, and the leading zero stays hidden while the 7 is
    // centred at x 0.
    const int shown[2] = {n / 10, n % 10};
    for (size_t i = 0; i < digits_.size(); ++i) {
        const bool on = i == 1 || twoDigits;
        digits_[i].show(on);
        eng::SpriteRenderer* digit = digits_[i].sprite.get();
        if (!on || !digit) continue;
        const std::string_view look = kDigitSprites[static_cast<size_t>(shown[i])];
        if (digit->sprite != look) digit->sprite = look;
        // Two digits stand side by side, close: the sprites carry air at their sides.
        const float x = twoDigits ? (i == 0 ? -0.4f : 0.4f) * digit->size.x : 0;
        digit->transform().setLocalPosition({x, 0, 0});
    }
}

} // namespace game
