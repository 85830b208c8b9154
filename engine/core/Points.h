#pragma once
// Points that know which space they are in, so a point of one space cannot be passed where
// another is wanted, and a y measured down cannot meet a y measured up without a conversion:
//
//   ScreenPoint     window pixels, origin at the top left, y down (SDL events, screenshots)
//   ReferencePoint  pixels of the 720 x 1280 canvas, origin at the bottom left, y up
//
// World positions are the transforms' Vec3. The Viewport converts between the spaces and the
// bottom-left window pixels the input and the camera use. A point moves by a plain Vec2 offset, and
// two points of the same space differ by one.
#include "engine/core/Math.h"

namespace eng {

template <class Space> struct Point {
    float x = 0, y = 0;
    constexpr Point() = default;
    constexpr Point(float x_, float y_) : x(x_), y(y_) {}
    constexpr Point operator+(Vec2 d) const { return {x + d.x, y + d.y}; }
    constexpr Point operator-(Vec2 d) const { return {x - d.x, y - d.y}; }
    constexpr Vec2 operator-(Point o) const { return {x - o.x, y - o.y}; }
    constexpr bool operator==(const Point&) const = default;
    // The bare coordinates, for arithmetic that stays inside this space.
    constexpr Vec2 vec() const { return {x, y}; }
};

struct ScreenSpace;
struct ReferenceSpace;
using ScreenPoint = Point<ScreenSpace>;
using ReferencePoint = Point<ReferenceSpace>;

} // namespace eng
