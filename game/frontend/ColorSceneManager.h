#pragma once
// The colour scene: six paint schemes for the tank, each with an in-use marker and a lock label.
// Choosing an unlocked scheme writes its tints, which every tank created afterwards wears, and
// remembers it under "ColorIndex"; a locked one only leaves a log line. Left Control + W unlocks
// every scheme (and marks stages 10, 20 and 30 won), left Control + Q locks them again.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

#include <array>

namespace game {

inline constexpr int kPaintSchemeCount = 6;

class ColorSceneManager : public eng::Component {
  public:
    // The in-use markers, one object per scheme: only the one of the scheme in use shows.
    std::array<eng::ObjectHandle, kPaintSchemeCount> usingText;
    // The lock labels, one per scheme: "UNLOCK" in white or "LOCK" in gray.
    std::array<eng::Ref<eng::Text>, kPaintSchemeCount> lockText;
    int currentIndex = 0;
    std::array<int, kPaintSchemeCount> unlockBoolIndex{};
    int i = 0;

    void start() override;
    void update() override;
    // Bound to the six scheme buttons with 0 to 5.
    void WannaChoiceColor(int index);

  private:
    void ColorSet(int colorIndex);
    void usingCheck();
    void unlockCheck();
};

} // namespace game
