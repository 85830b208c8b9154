/*
 * Draws a scene into windows of several shapes and reads pixels back to check the black bars, the
 * background area and the place of a sprite. Expected points are written out by hand in top-left
 * pixels, so they also catch an error that the camera and the renderer might share. A last test
 * checks that drawing corrects a viewport whose size has drifted from the output.
 */
#include "engine/render/SpriteRenderer.h"
#include "tests/render/RenderTestSupport.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using render_test::kBackground;
using render_test::near;
using render_test::Pixel;
using render_test::toPixel;

struct Point {
    int x, y;
};

struct Window {
    const char* what;
    int width, height;
    Point sprite; // where a sprite at world (2, 3) lands, top-left pixels
    std::vector<Point> bars, area;
};

const Window kWindows[] = {
    {"reference shape, no bars", 720, 1280, {616, 256}, {}, {{0, 0}, {719, 1279}}},
    {"square: bars left and right",
     1000,
     1000,
     {700, 200},
     {{100, 500}, {900, 500}, {217, 10}, {782, 990}},
     {{221, 10}, {779, 990}}},
    {"tall: bars above and below",
     720,
     1600,
     {616, 416},
     {{360, 80}, {360, 1520}, {10, 158}, {710, 1441}},
     {{10, 161}, {710, 1438}}},
    {"landscape",
     1280,
     720,
     {784, 144},
     {{200, 360}, {1080, 360}, {436, 5}, {844, 715}},
     {{439, 5}, {841, 715}}},
};

// The scene fixture is already a gtest fixture, so just the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Letterbox : public render_test::OffscreenScene, public ::testing::WithParamInterface<Window> {};

TEST_P(Letterbox, TheAreaIsCentredBetweenBlackBarsAndSpritesGoWhereTheCameraSays) {
    const Window& w = GetParam();
    open(w.width, w.height);
    sprite("circle", {2, 3}, {1, 0, 1, 1}, {0.5f, 0.5f});
    renderer->draw();

    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer->sdl(), &outW, &outH);
    EXPECT_EQ(outW, w.width);
    EXPECT_EQ(outH, w.height);
    for (Point p : w.bars)
        EXPECT_TRUE(near(pixelAt(p.x, p.y), {0, 0, 0})) << "bar at " << p.x << ", " << p.y;
    for (Point p : w.area)
        EXPECT_TRUE(near(pixelAt(p.x, p.y), toPixel(kBackground))) << "area at " << p.x << ", " << p.y;
    EXPECT_TRUE(near(pixelAt(w.sprite.x, w.sprite.y), {255, 0, 255}));
    EXPECT_TRUE(near(pixelAtWorld({2, 3}), {255, 0, 255}));
}

INSTANTIATE_TEST_SUITE_P(Windows, Letterbox, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return "window" + std::to_string(info.index); });

class ViewportSync : public render_test::OffscreenScene {};

TEST_F(ViewportSync, DrawingBringsTheViewportBackToTheOutputSize) {
    open(1000, 1000);
    // Gives the viewport a size the output does not have, which draw() must replace.
    viewport.resize(300, 400);
    renderer->draw();
    EXPECT_EQ(viewport.windowWidth(), 1000);
    EXPECT_EQ(viewport.windowHeight(), 1000);
    EXPECT_TRUE(near(pixelAt(100, 500), {0, 0, 0}));
}

} // namespace
