#pragma once
// The window's pixels and the 9:16 portrait area inside them.
//
// The game is laid out for a 720 x 1280 reference screen. A window of any other shape shows that
// area as large as fits, centred, with bars on the two other sides (letterboxing). The input, the
// camera and the canvas layout work in window pixels with the origin at the bottom left and y up
// (plain Vec2); ReferencePoint and ScreenPoint (Points.h) are the canvas's pixels and top-left
// window pixels, and only these conversions turn one into another. Scripts write top-left
// reference pixels.
#include "engine/core/Math.h"
#include "engine/core/Points.h"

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

    // Between bottom-left window pixels and the canvas's reference pixels.
    Vec2 referenceToScreen(ReferencePoint reference) const { return origin_ + reference.vec() * scale_; }
    ReferencePoint screenToReference(Vec2 screen) const {
        const Vec2 r = (screen - origin_) * (1.0f / scale_);
        return {r.x, r.y};
    }
    // Between bottom-left window pixels and top-left ones (SDL events, PNG coordinates).
    Vec2 fromTopLeft(ScreenPoint p) const { return {p.x, static_cast<float>(height_) - p.y}; }
    ScreenPoint toTopLeft(Vec2 p) const { return {p.x, static_cast<float>(height_) - p.y}; }
    // A top-left reference point (as scripts write them) to a screen point.
    Vec2 topLeftReferenceToScreen(Vec2 p) const { return referenceToScreen({p.x, kReferenceHeight - p.y}); }

  private:
    int width_ = 720, height_ = 1280;
    float scale_ = 1;
    Vec2 origin_{};
};

} // namespace eng
