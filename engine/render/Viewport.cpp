/*
 * Fits the reference screen into the window at the largest scale that shows it whole, centred;
 * sizes below 1 count as 1, which keeps the scale positive.
 */
#include "engine/render/Viewport.h"

#include <algorithm>

namespace eng {

void Viewport::resize(int windowWidth, int windowHeight) {
    width_ = std::max(1, windowWidth);
    height_ = std::max(1, windowHeight);
    scale_ = std::min(static_cast<float>(width_) / kReferenceWidth,
                      static_cast<float>(height_) / kReferenceHeight);
    const Vec2 size = areaSize();
    origin_ = {(static_cast<float>(width_) - size.x) * 0.5f, (static_cast<float>(height_) - size.y) * 0.5f};
}

} // namespace eng
