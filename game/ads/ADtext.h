#pragma once
// Pulses the font size of a label on the advert board between numA and numB to draw the eye. The
// size moves by numA / 100 each frame, up then down; it counts real frames, not game time, so the
// label keeps pulsing while the game stands still under the board.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class Text;
}

namespace game {

class ADtext : public eng::Component {
  public:
    // The label on this object, taken at start.
    eng::Ref<eng::Text> textAD;
    bool isGrow = true;
    // Smallest font size, and one hundred times the step.
    float numA = 0;
    // Largest font size.
    float numB = 0;

    void start() override;
    void update() override;

  private:
    float size = 0;
};

} // namespace game
