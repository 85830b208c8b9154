#include "game/blocks/HitPointMarks.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Services.h"
#include "game/contracts/Contracts.h"

#include <algorithm>
#include <string>

namespace game {
namespace {

eng::SpriteRenderer* spriteOf(const eng::ObjectHandle& object) {
    eng::GameObject* o = object.get();
    return o ? o->getComponent<eng::SpriteRenderer>() : nullptr;
}

eng::ObjectHandle findUnder(const eng::Transform& root, eng::Name name) {
    eng::Transform* found = root.find(name);
    if (!found)
        for (eng::Transform* child : root.children())
            if ((found = child->find(name))) break;
    return found ? found->gameObject().handle() : eng::ObjectHandle{};
}

} // namespace

bool hitPointNumbersShown(const eng::World& world) {
    return eng::prefs(world).getInt(prefs::kShowBlockHP, 0) == 1;
}

bool switchHitPointNumbers(eng::World& world) {
    const bool shown = !hitPointNumbersShown(world);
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
    // The edge sits under the shield, so it pulses with it.
    edge_ = findUnder(transform(), edge);
    for (size_t i = 0; i < digits_.size(); ++i)
        digits_[i] = findUnder(transform(), digits[i]);
}

void HitPointMarks::Show(int hitPoints) {
    hitPoints_ = hitPoints;
    if (eng::SpriteRenderer* edge = spriteOf(edge_)) edge->setEnabled(hitPoints >= kEdgeFrom);

    const bool numbers = hitPoints > 0 && hitPointNumbersShown(world());
    const int n = std::min(hitPoints, kMaxShown);
    const bool twoDigits = n >= 10;
    const int shown[2] = {n / 10, n % 10};
    for (size_t i = 0; i < digits_.size(); ++i) {
        eng::SpriteRenderer* digit = spriteOf(digits_[i]);
        if (!digit) continue;
        const bool on = numbers && (i == 1 || twoDigits);
        digit->setEnabled(on);
        if (!on) continue;
        digit->sprite = "digit" + std::to_string(shown[i]);
        // Two digits stand side by side, close: the sprites carry air at their sides.
        const float x = twoDigits ? (i == 0 ? -0.4f : 0.4f) * digit->size.x : 0;
        digit->transform().setLocalPosition({x, 0, 0});
    }
}

} // namespace game
