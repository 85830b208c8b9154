// The canvas maps reference points to screen points inside the letterboxed area.
#include "tests/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace {
using namespace ui_test;
using eng::Vec2;

// Tests give a UiScene a window size, place an image at a reference point, lay the canvas out and
// compare the object's world position with the expected screen point. The 720 x 1280 reference
// area is scaled evenly to fit the window and centred, leaving bars on the sides or above and
// below. Layout writes these positions, so it has to run after a change of size or parent and
// before anything is read.
struct Mapping {
    const char* name;
    int width, height;
    Vec2 reference, screen;
};

class CanvasLayout : public testing::TestWithParam<Mapping> {};

TEST_P(CanvasLayout, ChildAtAReferencePointSitsAtItsScreenPoint) {
    const Mapping& m = GetParam();
    UiScene scene(m.width, m.height);
    eng::GameObject& o = scene.image("Dot", m.reference, {100, 100});
    scene.ui.layout();
    const eng::Vec3 p = o.transform().position();
    EXPECT_NEAR(p.x, m.screen.x, 1e-3);
    EXPECT_NEAR(p.y, m.screen.y, 1e-3);
    // hitTest takes screen points, so the expected point goes in as it is. This checks that hit
    // testing agrees with the position just read.
    EXPECT_EQ(scene.ui.hitTest(m.screen), &o);
}

// 1000 x 1000: scale 1000 / 1280 = 0.78125, area 562.5 wide, bars of 218.75 on the left and right.
// 1000 x 2000: scale 1000 / 720, area 1777.8 tall, bars of 111.1 above and below.
INSTANTIATE_TEST_SUITE_P(Letterbox, CanvasLayout,
                         testing::Values(Mapping{"SquareBottomLeft", 1000, 1000, {0, 0}, {218.75f, 0}},
                                         Mapping{"SquareCentre", 1000, 1000, {360, 640}, {500, 500}},
                                         Mapping{"SquareTopRight", 1000, 1000, {720, 1280}, {781.25f, 1000}},
                                         Mapping{"TallBottomLeft", 1000, 2000, {0, 0}, {0, 111.1111f}},
                                         Mapping{"TallTopRight", 1000, 2000, {720, 1280}, {1000, 1888.8889f}},
                                         Mapping{"Reference", 720, 1280, {100, 200}, {100, 200}}),
                         [](const testing::TestParamInfo<Mapping>& info) { return info.param.name; });

TEST(CanvasLayoutSize, GraphicRectScalesWithTheViewport) {
    UiScene scene(1000, 1000);
    scene.image("Panel", {360, 640}, {200, 100});
    scene.ui.layout();
    // 200 x 100 reference pixels are 156.25 x 78.125 screen points around (500, 500).
    EXPECT_NE(scene.ui.hitTest({500 + 77, 500}), nullptr);
    // Half the width is 78.125, so 77 is inside and 79 outside; below, half the height is 39.06,
    // so 38 hits and 40 misses.
    EXPECT_EQ(scene.ui.hitTest({500 + 79, 500}), nullptr);
    EXPECT_NE(scene.ui.hitTest({500, 500 + 38}), nullptr);
    EXPECT_EQ(scene.ui.hitTest({500, 500 + 40}), nullptr);
}

TEST(CanvasLayoutSize, FollowsAResizeAtTheNextLayout) {
    UiScene scene(720, 1280);
    eng::GameObject& o = scene.image("Dot", {360, 640}, {10, 10});
    scene.ui.layout();
    EXPECT_NEAR(o.transform().position().x, 360, 1e-3);
    scene.viewport.resize(1000, 1000);
    // A frame without any actions still lays the canvas out, so a resize needs no explicit layout
    // call.
    scene.frame({});
    EXPECT_NEAR(o.transform().position().x, 500, 1e-3);
    EXPECT_NEAR(o.transform().position().y, 500, 1e-3);
}

TEST(CanvasLayoutSize, CanvasUnderAMovedParentStillFillsTheArea) {
    UiScene scene(1000, 1000);
    eng::GameObject& holder = scene.world.create("Holder");
    holder.transform().setLocalPosition({40, 70, 0});
    holder.transform().setLocalScale({2, 2, 1});
    // The canvas must cancel its parent's offset and scale. If they leaked through, the right edge
    // at 781.25 would land at 40 + 2 * 781.25 = 1602.5.
    scene.canvas->transform().setParent(&holder.transform(), false);
    eng::GameObject& o = scene.image("Dot", {720, 1280}, {10, 10});
    scene.ui.layout();
    EXPECT_NEAR(o.transform().position().x, 781.25f, 1e-3);
    EXPECT_NEAR(o.transform().position().y, 1000, 1e-3);
}

} // namespace
