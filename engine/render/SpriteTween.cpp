#include "engine/render/SpriteTween.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

namespace eng {

void SpriteTween::start() {
    sprite_ = gameObject().getComponent<SpriteRenderer>();
    baseScale_ = transform().localScale();
    apply(0);
}

void SpriteTween::update() {
    const float dt = world().time().deltaTime();
    age_ += dt;
    if (spinDegreesPerSecond != 0) transform().rotate(spinDegreesPerSecond * dt);
    if (finished_) return;
    const float t = seconds > 0 ? age_ / seconds : 1;
    apply(t);
    // An effect outlives its tween while its sound plays out; past the end the scale and alpha
    // stay put. The tween switches itself off there unless a spin still shows: a sprite faded out
    // to nothing (or no sprite at all) turns unseen, so its turn is left where it ended.
    if (t >= 1) {
        finished_ = true;
        if (spinDegreesPerSecond == 0 || !showsAtEnd()) setEnabled(false);
    }
}

bool SpriteTween::showsAtEnd() const {
    return sprite_ && toAlpha > 0;
}

void SpriteTween::apply(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float eased = 1 - (1 - t) * (1 - t);
    const float s = fromScale + (toScale - fromScale) * eased;
    transform().setLocalScale({baseScale_.x * s, baseScale_.y * s, baseScale_.z});
    if (sprite_) sprite_->color.a = fromAlpha + (toAlpha - fromAlpha) * t;
}

} // namespace eng
