#pragma once
// The window's pixels and the 9:16 portrait area inside them.
//
// The game is laid out for a 720 x 1280 reference screen. A window of any other shape shows that
// area as large as fits, centred, with bars on the two other sides (letterboxing). "Screen points"
// are window pixels with the origin at the bottom left and y up; "reference points" are pixels of
// the 720 x 1280 area with the same orientation. Scripts and screenshots use top-left pixels; the
// conversions say which they take.
#include "engine/core/Math.h"

namespace eng {

class Viewport {
  public:
    static constexpr float kReferenceWidth = 720;
    static constexpr float kReferenceHeight = 1280;

    Viewport(int windowWidth = 720, int windowHeight = 1280) { resize(windowWidth, windowHeight); }
    void resize(int windowWidth, int windowHeight);

    int windowWidth() const { return width_; }
    int windowHeight() const { return height_; }
    // The letterboxed area in screen points: its bottom-left corner and its size.
    Vec2 areaOrigin() const { return origin_; }
    Vec2 areaSize() const { return {kReferenceWidth * scale_, kReferenceHeight * scale_}; }
    // Window pixels per reference pixel.
    float scale() const { return scale_; }

    Vec2 referenceToScreen(Vec2 reference) const { return origin_ + reference * scale_; }
    Vec2 screenToReference(Vec2 screen) const { return (screen - origin_) * (1.0f / scale_); }
    // Top-left window pixels (SDL events, PNG coordinates) to and from screen points.
    Vec2 fromTopLeft(Vec2 p) const { return {p.x, static_cast<float>(height_) - p.y}; }
    Vec2 toTopLeft(Vec2 p) const { return fromTopLeft(p); }
    // A top-left reference point (as scripts write them) to a screen point.
    Vec2 topLeftReferenceToScreen(Vec2 p) const { return referenceToScreen({p.x, kReferenceHeight - p.y}); }

  private:
    int width_ = 720, height_ = 1280;
    float scale_ = 1;
    Vec2 origin_{};
};

} // namespace eng
