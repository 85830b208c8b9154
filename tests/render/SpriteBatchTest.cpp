// A batched frame against the same frame drawn one sprite at a time: the runs of one texture must
// keep the drawing order, the tints, the mirroring and the turns.
#include "engine/core/GameObject.h"
#include "engine/render/DrawCalls.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/render/RenderTestSupport.h"

#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec2;
using eng::Vec3;

class SpriteBatch : public render_test::OffscreenScene {
  protected:
    // The whole last frame, four bytes a pixel.
    std::vector<Uint8> frame() const {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer->sdl(), &w, &h);
        std::vector<Uint8> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        EXPECT_EQ(
            SDL_RenderReadPixels(renderer->sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4), 0)
            << SDL_GetError();
        return pixels;
    }
    // Draws the scene batched and unbatched.
    void drawBothWays(std::vector<Uint8>& batched, std::vector<Uint8>& single) {
        renderer->setSpriteBatching(true);
        renderer->draw();
        batched = frame();
        renderer->setSpriteBatching(false);
        renderer->draw();
        single = frame();
    }
    GameObject& placed(const char* name, Vec3 at, Color tint, Vec2 size, int order, float degrees = 0,
                       Vec2 scale = {1, 1}) {
        GameObject& o = sprite(name, at, tint, size);
        o.getComponent<eng::SpriteRenderer>()->sortingOrder = order;
        o.transform().setRotation(degrees);
        o.transform().setLocalScale({scale.x, scale.y, 1});
        return o;
    }
    void line(Vec2 from, Vec2 to, int order) {
        auto& l = world.create("line").addComponent<eng::LineRenderer>();
        l.points = {Vec3{from.x, from.y, 0}, Vec3{to.x, to.y, 0}};
        l.color = {1, 1, 1, 0.8f};
        l.width = 0.1f;
        l.sortingOrder = order;
    }
};

TEST_F(SpriteBatch, UprightSpritesDrawTheSamePixelsBatched) {
    open();
    for (int i = 0; i < 12; ++i) {
        const float x = -2.5f + 0.45f * static_cast<float>(i), y = -3.0f + 0.5f * static_cast<float>(i % 5);
        const char* name = (i % 3 == 2) ? "panel" : "circle";
        const Color tint{0.2f + 0.06f * static_cast<float>(i), 1.0f - 0.07f * static_cast<float>(i), 0.5f,
                         i % 4 == 1 ? 0.5f : 1.0f};
        placed(name, {x, y, 0}, tint, {1.1f, 0.9f}, i / 2, 0,
               {i % 5 == 3 ? -1.0f : 1.0f, i % 7 == 4 ? -1.0f : 1.0f});
    }
    line({-3, -3}, {3, 3}, 2);
    placed("circle", {-2.75f, 5.1f, 0}, {1, 0, 0, 1}, {1.5f, 1.5f}, 9); // half out of the top
    placed("circle", {40, 0, 0}, {1, 0, 0, 1}, {1, 1}, 9);              // wholly out
    std::vector<Uint8> batched, single;
    drawBothWays(batched, single);
    size_t differing = 0;
    for (size_t i = 0; i < batched.size(); ++i)
        differing += batched[i] != single[i];
    EXPECT_EQ(differing, 0u);
}

TEST_F(SpriteBatch, TurnedSpritesDrawTheSamePixelsBatched) {
    open();
    for (int i = 0; i < 10; ++i) {
        const float x = -2.0f + 0.5f * static_cast<float>(i), y = 2.0f - 0.4f * static_cast<float>(i);
        placed(i % 2 ? "panel" : "circle", {x, y, 0}, {1, 0.6f, 0.2f, i % 3 ? 1.0f : 0.6f}, {1.4f, 0.5f}, 0,
               17.0f * static_cast<float>(i) - 60.0f, {i % 4 == 1 ? -1.0f : 1.0f, 1});
    }
    std::vector<Uint8> batched, single;
    drawBothWays(batched, single);
    // SDL turns a copy through a smoothed scratch surface but samples geometry at the nearest
    // texel, so the two may differ within three pixels of an edge; anywhere the unbatched frame is flat they
    // agree.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer->sdl(), &w, &h);
    auto at = [&](const std::vector<Uint8>& f, int x, int y, int c) {
        return static_cast<int>(
            f[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 +
              static_cast<size_t>(c)]);
    };
    auto nearAnEdge = [&](int x, int y) {
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                for (int c = 0; c < 3; ++c)
                    if (std::abs(at(single, std::clamp(x + dx, 0, w - 1), std::clamp(y + dy, 0, h - 1), c) -
                                 at(single, x, y, c)) > 2)
                        return true;
        return false;
    };
    int onEdges = 0, inside = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool same = true;
            for (int c = 0; c < 3; ++c)
                same = same && std::abs(at(batched, x, y, c) - at(single, x, y, c)) <= 1;
            if (!same) ++(nearAnEdge(x, y) ? onEdges : inside);
        }
    EXPECT_EQ(inside, 0);
    // The edges of ten sprites are a few per cent of the frame; a wrong turn or tint is far more.
    EXPECT_LT(onEdges, w * h / 50);
}

TEST_F(SpriteBatch, OnlyConsecutiveSpritesOfOneTextureShareACall) {
    open();
    placed("circle", {0, 0, 0}, {1, 1, 1, 1}, {1, 1}, 0);
    placed("circle", {1, 0, 0}, {1, 0, 0, 1}, {1, 1}, 0);
    placed("panel", {0, 1, 0}, {1, 1, 1, 1}, {1, 1}, 1);
    placed("circle", {0, 2, 0}, {1, 1, 1, 1}, {1, 1}, 2);
    line({-1, -1}, {1, 1}, 3);
    placed("circle", {0, 3, 0}, {1, 1, 1, 1}, {1, 1}, 4);
    placed("circle", {0, 3, 0}, {1, 1, 1, 0}, {1, 1}, 4);  // fully transparent
    placed("circle", {50, 3, 0}, {1, 1, 1, 1}, {1, 1}, 4); // wholly off the area
    renderer->draw();
    // The clear and the background, then circle x2, panel, circle, the line, circle.
    EXPECT_EQ(eng::drawcalls::count(), 2 + 5);
    renderer->setSpriteBatching(false);
    renderer->draw();
    EXPECT_EQ(eng::drawcalls::count(), 2 + 6);
}

} // namespace
