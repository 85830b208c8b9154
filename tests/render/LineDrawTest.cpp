/*
 * Draws lines offscreen and probes single pixels at world positions to check colour, width,
 * blending, dashes, local points, sorting and the cases that draw nothing. Each test opens the
 * scene, adds lines through the helper, adjusts them and then calls draw(), since pixels show the
 * state at the last draw. Probes are placed clear of edges, so small rasterising differences do
 * not matter.
 */
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/render/RenderTestSupport.h"

#include <gtest/gtest.h>

namespace {

using eng::Color;
using eng::GameObject;
using eng::LineRenderer;
using eng::Vec2;
using eng::Vec3;
using render_test::kBackground;
using render_test::near;
using render_test::Pixel;
using render_test::toPixel;

class LineDraw : public render_test::OffscreenScene {
  protected:
    // The world owns the line; the returned reference lets a test change it further before
    // drawing.
    LineRenderer& line(Vec3 a, Vec3 b, Color colour, float width = 0.1f) {
        auto& l = world.create("Line").addComponent<LineRenderer>();
        l.points = {a, b};
        l.color = colour;
        l.width = width;
        return l;
    }
};

TEST_F(LineDraw, ColoursPixelsAlongTheLineAndNothingBesideOrBeyondIt) {
    open();
    line({-1, -1}, {1, 1}, {1, 0, 0, 1});
    renderer->draw();
    for (Vec2 on : {Vec2{0, 0}, Vec2{0.5f, 0.5f}, Vec2{-0.9f, -0.9f}, Vec2{0.97f, 0.97f}})
        EXPECT_TRUE(near(pixelAtWorld(on), {255, 0, 0})) << on.x << ", " << on.y;
    // The line reaches 0.05 to each side. (0.1, -0.1) is about 0.14 from it, and the points at
    // 1.15 lie past its ends.
    for (Vec2 off : {Vec2{0.5f, -0.5f}, Vec2{0.1f, -0.1f}, Vec2{1.15f, 1.15f}, Vec2{-1.15f, -1.15f}})
        EXPECT_TRUE(near(pixelAtWorld(off), toPixel(kBackground))) << off.x << ", " << off.y;
}

TEST_F(LineDraw, WidthIsInWorldUnitsAndAlphaBlends) {
    open();
    // A width of 0.2 reaches 0.1 to each side, so 0.08 is inside and 0.13 outside. Inside, the
    // colour is half white and half background.
    line({-2, 0}, {2, 0}, {1, 1, 1, 0.5f}, 0.2f);
    renderer->draw();
    EXPECT_TRUE(near(pixelAtWorld({0, 0.08f}), {128, 153, 179}));
    EXPECT_TRUE(near(pixelAtWorld({0, -0.08f}), {128, 153, 179}));
    EXPECT_TRUE(near(pixelAtWorld({0, 0.13f}), toPixel(kBackground)));
}

TEST_F(LineDraw, DashedLineAlternatesDashesAndGapsFromItsStart) {
    open();
    line({-2, 1}, {2, 1}, {0, 1, 0, 1}).dashed = true;
    renderer->draw();
    EXPECT_TRUE(near(pixelAtWorld({-1.99f, 1}), {0, 255, 0}));
    int dashes = 0, gaps = 0;
    // Starts false so that the dash at the very start is counted. A gap is counted on leaving a
    // dash, so each run counts once however many samples it covers.
    bool inDash = false;
    for (float x = -1.99f; x < 1.99f; x += 1.0f / 128) {
        const bool lit = near(pixelAtWorld({x, 1}), {0, 255, 0});
        if (lit && !inDash) ++dashes;
        if (!lit && inDash) ++gaps;
        if (!lit) {
            // A sample that is not dash colour must be pure background, which rules out faint or
            // half-blended gaps.
            EXPECT_TRUE(near(pixelAtWorld({x, 1}), toPixel(kBackground))) << "at x " << x;
        }
        inDash = lit;
    }
    EXPECT_GE(dashes, 6);
    EXPECT_GE(gaps, 5);
}

TEST_F(LineDraw, LocalPointsFollowTheObject) {
    open();
    LineRenderer& l = line({0, 0}, {1, 0}, {0, 0, 1, 1});
    l.useWorldSpace = false;
    l.transform().setPosition({1, -1});
    // A quarter turn sends local (1, 0) to (0, 1), so the line runs from (1, -1) up to (1, 0). The
    // second probe lies where it would be without the turn.
    l.transform().setRotation(90);
    renderer->draw();
    EXPECT_TRUE(near(pixelAtWorld({1, -0.5f}), {0, 0, 255}));
    EXPECT_TRUE(near(pixelAtWorld({1.5f, -1}), toPixel(kBackground)));
}

TEST_F(LineDraw, SortsTogetherWithSprites) {
    open();
    auto& disc = *sprite("circle", {0, 0}, {1, 1, 0, 1}).getComponent<eng::SpriteRenderer>();
    LineRenderer& l = line({-1, 0}, {1, 0}, {1, 0, 0, 1});
    disc.sortingOrder = 0;
    l.sortingOrder = -1;
    renderer->draw();
    EXPECT_TRUE(near(pixelAtWorld({0, 0}), {255, 255, 0}));
    // Changing the order between two draws must be enough; nothing is added again.
    l.sortingOrder = 1;
    renderer->draw();
    EXPECT_TRUE(near(pixelAtWorld({0, 0}), {255, 0, 0}));
}

TEST_F(LineDraw, DisabledTransparentAndDegenerateLinesDrawNothing) {
    open();
    // Each line has its own height, so each probe below tests one reason: disabled, zero alpha, or
    // both ends at one point. The last is 0.5 wide, so a dot drawn for it would be seen.
    line({-1, 0}, {1, 0}, {1, 0, 0, 1}).setEnabled(false);
    line({-1, 0.5f}, {1, 0.5f}, {1, 0, 0, 0});
    line({0, -0.5f}, {0, -0.5f}, {1, 0, 0, 1}, 0.5f);
    renderer->draw();
    for (Vec2 p : {Vec2{0, 0}, Vec2{0, 0.5f}, Vec2{0, -0.5f}})
        EXPECT_TRUE(near(pixelAtWorld(p), toPixel(kBackground)));
}

} // namespace
