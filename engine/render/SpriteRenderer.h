#pragma once
// Draws one texture of the sprite library at its object's world position, rotation and scale.
// size is the drawn width and height in world units at scale 1. The component's enabled flag is
// the sprite's: a disabled sprite is not drawn. Lower sortingOrder draws first.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>
#include <string_view>

namespace eng {

class SpriteRenderer final : public Component {
  public:
    static constexpr bool kTracked = true; // the renderer draws from World::componentsOf
    SpriteRenderer() = default;
    // Made with its sprite named: a field makes thousands of sprites, and copying the name in as
    // the string is built costs a fraction of assigning it afterwards.
    explicit SpriteRenderer(std::string_view spriteName) : sprite(spriteName) {}
    std::string sprite; // name in the SpriteLibrary
    Color color{1, 1, 1, 1};
    Vec2 size{1, 1};
    int sortingOrder = 0;
};

} // namespace eng
