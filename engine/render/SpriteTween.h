#pragma once
// Eases an effect sprite's scale and alpha from a start to an end value over a span of game time
// (so an effect freezes with the game when it is paused), spinning it as it goes. Pairs with a
// self-removing component that ends the object when the span is over. Past the span it holds the
// end values and, while its sprite still shows, goes on spinning.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class SpriteRenderer;

class SpriteTween final : public Component {
  public:
    float seconds = 0.3f;
    float fromScale = 1, toScale = 1;
    float fromAlpha = 1, toAlpha = 0;
    float spinDegreesPerSecond = 0;

    void start() override;
    void update() override;

  private:
    void apply(float t);
    bool showsAtEnd() const;
    SpriteRenderer* sprite_ = nullptr;
    Vec3 baseScale_{1, 1, 1};
    float age_ = 0;
    bool finished_ = false;
};

} // namespace eng
