#include "game/ads/ADtext.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace game {

void ADtext::start() {
    isGrow = true;
    textAD = gameObject().getComponent<eng::Text>();
    if (textAD) size = static_cast<float>(textAD->fontSize);
}

void ADtext::update() {
    const float step = numA / 100;
    // A step may overshoot a bound by less than a step; the frame after that lands exactly on the
    // bound and turns, without stepping.
    if (isGrow) {
        if (size < numB)
            size += step;
        else {
            isGrow = false;
            size = numB;
        }
    } else {
        if (size > numA)
            size -= step;
        else {
            isGrow = true;
            size = numA;
        }
    }
    if (textAD) textAD->fontSize = static_cast<int>(std::floor(size));
}

} // namespace game
