// Top-left window pixels and reference pixels are separate types: a point of one cannot be given
// where the other is wanted, and the conversions flip y exactly once.
#include "engine/render/Viewport.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

using eng::ReferencePoint;
using eng::ScreenPoint;
using eng::Vec2;
using eng::Viewport;

static_assert(!std::is_convertible_v<ScreenPoint, ReferencePoint>);
static_assert(!std::is_convertible_v<ReferencePoint, ScreenPoint>);
static_assert(!std::is_convertible_v<Vec2, ScreenPoint> && !std::is_convertible_v<ScreenPoint, Vec2>);
static_assert(!std::is_convertible_v<Vec2, ReferencePoint> && !std::is_convertible_v<ReferencePoint, Vec2>);
template <class P>
concept FromReference = requires(const Viewport& v, P p) {
    v.referenceToScreen(p);
};
template <class P>
concept FromTopLeft = requires(const Viewport& v, P p) {
    v.fromTopLeft(p);
};
template <class A, class B>
concept Subtract = requires(A a, B b) {
    a - b;
};
static_assert(FromReference<ReferencePoint> && !FromReference<ScreenPoint> && !FromReference<Vec2>);
static_assert(FromTopLeft<ScreenPoint> && !FromTopLeft<ReferencePoint> && !FromTopLeft<Vec2>);
static_assert(Subtract<ScreenPoint, ScreenPoint> && !Subtract<ScreenPoint, ReferencePoint>);

TEST(PointSpacesTest, ConversionsFlipYOnceAndRoundTrip) {
    // A 1000 x 1000 window letterboxes the canvas to 562.5 x 1000, centred left to right.
    const Viewport viewport(1000, 1000);
    struct Case {
        ReferencePoint reference;
        ScreenPoint topLeft;
    };
    const Case cases[] = {
        {{0, 0}, {218.75f, 1000}},   // the canvas's bottom-left corner is the window's bottom edge
        {{720, 1280}, {781.25f, 0}}, // its top-right corner is the window's top edge
        {{360, 320}, {500, 750}},    // a quarter up from the bottom is three quarters down
    };
    for (const Case& c : cases) {
        const Vec2 window = viewport.referenceToScreen(c.reference);
        const ScreenPoint topLeft = viewport.toTopLeft(window);
        EXPECT_NEAR(topLeft.x, c.topLeft.x, 1e-3);
        EXPECT_NEAR(topLeft.y, c.topLeft.y, 1e-3);
        const ReferencePoint back = viewport.screenToReference(viewport.fromTopLeft(topLeft));
        EXPECT_NEAR(back.x, c.reference.x, 1e-3);
        EXPECT_NEAR(back.y, c.reference.y, 1e-3);
    }
}

TEST(PointSpacesTest, PointsMoveByOffsetsAndDifferByThem) {
    const ScreenPoint a{10, 20};
    EXPECT_EQ(a + Vec2(5, -5), ScreenPoint(15, 15));
    EXPECT_EQ(ScreenPoint(15, 15) - a, Vec2(5, -5));
}

} // namespace
