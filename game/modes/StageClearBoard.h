#pragma once
// The final board of stage mode: each time it is shown it marks which difficulties are cleared,
// from the saved "Stage10Clear", "Stage20Clear" and "Stage30Clear" (easy, normal, hard).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <array>
#include <string>

namespace eng {
class Text;
}

namespace game {

class StageClearBoard : public eng::Component {
  public:
    // One mark per difficulty: easy, normal, hard.
    std::array<eng::Ref<eng::Text>, 3> marks;
    std::string clearedText = "CLEARED";
    std::string openText = "NOT YET";
    eng::Color clearedColor{0.35f, 0.85f, 0.45f, 1};
    eng::Color openColor{0.6f, 0.62f, 0.7f, 1};

    void onEnable() override;
};

} // namespace game
