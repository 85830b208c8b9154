#pragma once
// What a block's hit points look like besides the shield's tint, for players who cannot tell the
// tints apart or see a black shield on the dark field: the light edge under a shield of 5 or more
// hit points, always, and the number of hit points left on the block, while the player has the
// option "ShowBlockHP" switched on (saved as 1; off by default, and any other value reads as off).
//
// The block's BlockHP calls Show whenever it redraws; the option's switch calls Refresh on every
// block when the player flips it. The children are found by name at creation: the edge under the
// shield and the two digit sprites, tens and ones.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"

#include <array>
#include <string_view>

namespace eng {
class World;
}

namespace game {

inline constexpr std::string_view kShieldEdge = "ShieldEdge";
inline constexpr std::string_view kHitPointDigits[2] = {"HPTens", "HPOnes"};

// Whether the player has the hit-point numbers switched on.
bool hitPointNumbersShown(const eng::World& world);
// Flips the option, saves it and redraws every block's marks; returns the new state.
bool switchHitPointNumbers(eng::World& world);

class HitPointMarks : public eng::Component {
  public:
    static constexpr bool kTracked = true;
    // From this many hit points on the shield is black.
    static constexpr int kEdgeFrom = 5;
    // Larger counts show as this; no block of the game comes near it.
    static constexpr int kMaxShown = 99;

    void Show(int hitPoints);
    // Redraws with the option as it is saved now.
    void Refresh() { Show(hitPoints_); }

    void awake() override;

  private:
    int hitPoints_ = 0;
    // A mark's sprite, found once, and whether it is shown, which only the marks switch: a block
    // redraws its marks on every hit, and most redraws leave every mark as it was.
    struct Mark {
        eng::Ref<eng::SpriteRenderer> sprite;
        bool shown = false;
        void show(bool on);
    };
    Mark edge_;
    std::array<Mark, 2> digits_;
};

} // namespace game
