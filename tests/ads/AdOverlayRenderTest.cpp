/*
 * Draws the overlay of DesktopAdClient with SDL's software renderer and judges it by counting
 * pixels of a colour class, without a reference picture. The fixture ticks the client until its
 * video is loaded; a test then shows the video, ticks to a chosen moment, draws and counts inside
 * rectangles taken from the client's own layout(). OverlayCanvas::draw() has to run before at() or
 * count(), because they read the copy of the pixels that it makes.
 */
#include "engine/ads/DesktopAdClient.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using eng::DesktopAdClient;

constexpr int kW = 540, kH = 960;
constexpr uint32_t kBackground = 0xFFFF00FF; // magenta: nothing the overlay draws

// Draws the client's overlay into an offscreen software surface over a magenta background.
class OverlayCanvas {
  public:
    // If either SDL call fails the renderer stays null, and the ok() check in SetUp() ends the
    // test before anything is drawn.
    OverlayCanvas() {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    }
    // The renderer draws into the surface, so it is destroyed first.
    ~OverlayCanvas() {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    // A copy would destroy the same renderer and surface a second time.
    OverlayCanvas(const OverlayCanvas&) = delete;
    OverlayCanvas& operator=(const OverlayCanvas&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    SDL_Renderer* renderer() const { return renderer_; }

    void draw(DesktopAdClient& client) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 255, 0, 255, 255);
        // Clearing first keeps pixels of an earlier draw out of the next count.
        SDL_RenderClear(renderer_);
        client.draw(renderer_, kW, kH);
        pixels_.assign(static_cast<size_t>(kW * kH), 0);
        // The row length is 540 * 4 = 2160 bytes with no padding, which is what lets at() index by
        // y * kW + x.
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), kW * 4);
    }
    uint32_t at(int x, int y) const { return pixels_[static_cast<size_t>(y * kW + x)]; }

    // Edges are cut to whole pixels and the far edge is left out: a row at y 500.5 with height 1
    // runs from 500 to below 501, one row. The area must lie inside the window, since at() does
    // not check its bounds.
    template <class Pred> int count(const SDL_FRect& area, Pred pred) const {
        int n = 0;
        for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.h); ++y)
            for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.w); ++x)
                n += pred(at(x, y)) ? 1 : 0;
        return n;
    }
    bool saveBmp(const char* file) const { return SDL_SaveBMP(surface_, file) == 0; }

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::vector<uint32_t> pixels_;
};

// In ARGB8888 a shift of 16 gives red, 8 gives green and 0 gives blue.
int channel(uint32_t p, int shift) {
    return static_cast<int>((p >> shift) & 0xFF);
}
bool bright(uint32_t p) {
    return channel(p, 16) > 200 && channel(p, 8) > 200 && channel(p, 0) > 200;
}
// A pixel cannot be both accent and bright, since one needs blue below 120 and the other above
// 200. The magenta background is neither, having no green.
bool accent(uint32_t p) {
    return channel(p, 16) > 220 && channel(p, 8) > 150 && channel(p, 0) < 120;
}
bool background(uint32_t p) {
    return p == kBackground;
}

class AdOverlay : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(canvas.ok()) << SDL_GetError();
        client.initialize("1234567", false);
        for (int i = 0; i < DesktopAdClient::kLoadFrames; ++i)
            client.tick();
    }
    void showFor(int frames) {
        client.show("rewardedVideo", [](eng::ShowResult) {});
        for (int i = 0; i < frames; ++i)
            client.tick();
    }
    static constexpr SDL_FRect kWindow{0, 0, kW, kH};
    const DesktopAdClient::Layout layout = DesktopAdClient::layout(kW, kH);
    OverlayCanvas canvas;
    DesktopAdClient client;
};

TEST_F(AdOverlay, DrawsNothingWhileNoVideoShows) {
    canvas.draw(client);
    EXPECT_EQ(canvas.count(kWindow, background), kW * kH);
}

TEST_F(AdOverlay, CoversTheWindowWithTitleCountdownProgressAndSkip) {
    // 60 ticks make one second, so 120 leave three of the five seconds.
    showFor(120);
    ASSERT_EQ(client.secondsLeft(), 3);
    canvas.draw(client);
    EXPECT_EQ(canvas.count(kWindow, background), 0) << "the video covers the whole window";

    // The band runs from 120 to 20 scaled units above the panel, across the whole window.
    const SDL_FRect titleBand{0, layout.panel.y - 120 * layout.scale, kW, 100 * layout.scale};
    EXPECT_GT(canvas.count(titleBand, bright), 500) << "title";
    EXPECT_GT(canvas.count(layout.skip, bright), 300) << "Skip";
    EXPECT_GT(canvas.count(layout.panel, accent), 2000) << "countdown digit";

    // A row one pixel high through the middle of the bar, so the number of accent pixels is the
    // played width: 2 / 5 = 0.4 of the bar, give or take 3 pixels.
    const SDL_FRect barRow{layout.bar.x, layout.bar.y + layout.bar.h / 2, layout.bar.w, 1};
    EXPECT_NEAR(canvas.count(barRow, accent), 0.4 * layout.bar.w, 3) << "two of five seconds played";

    // For looking at: convert with any image tool.
    EXPECT_TRUE(canvas.saveBmp("/tmp/ad_overlay.bmp"));
}

TEST_F(AdOverlay, CountdownDigitChangesWithTheSeconds) {
    showFor(120);
    canvas.draw(client);
    const int three = canvas.count(layout.panel, accent);
    // Holds 1 for each accent pixel of the first drawing and 0 for the others. The second loop
    // visits the pixels in the same order, so k finds the matching one.
    std::vector<uint32_t> before;
    for (int y = static_cast<int>(layout.panel.y); y < static_cast<int>(layout.panel.y + layout.panel.h); ++y)
        for (int x = static_cast<int>(layout.panel.x); x < static_cast<int>(layout.panel.x + layout.panel.w);
             ++x)
            before.push_back(accent(canvas.at(x, y)));
    for (int i = 0; i < 60; ++i)
        client.tick();
    ASSERT_EQ(client.secondsLeft(), 2);
    canvas.draw(client);
    size_t k = 0, differ = 0;
    for (int y = static_cast<int>(layout.panel.y); y < static_cast<int>(layout.panel.y + layout.panel.h); ++y)
        for (int x = static_cast<int>(layout.panel.x); x < static_cast<int>(layout.panel.x + layout.panel.w);
             ++x)
            differ += before[k++] != accent(canvas.at(x, y));
    // The threshold scales with the digit's size: at least a fifth as many pixels must change as
    // the 3 had in accent colour.
    EXPECT_GT(differ, static_cast<size_t>(three / 5)) << "a 2 is not drawn like a 3";
}

TEST_F(AdOverlay, LeavesTheRenderersDrawStateAsItFoundIt) {
    // A video must be showing, or draw() would have nothing to paint and the check would prove
    // little.
    showFor(1);
    SDL_SetRenderDrawBlendMode(canvas.renderer(), SDL_BLENDMODE_ADD);
    SDL_SetRenderDrawColor(canvas.renderer(), 1, 2, 3, 4);
    client.draw(canvas.renderer(), kW, kH);
    SDL_BlendMode blend;
    Uint8 r, g, b, a;
    SDL_GetRenderDrawBlendMode(canvas.renderer(), &blend);
    SDL_GetRenderDrawColor(canvas.renderer(), &r, &g, &b, &a);
    EXPECT_EQ(blend, SDL_BLENDMODE_ADD);
    EXPECT_EQ((std::vector<int>{r, g, b, a}), (std::vector<int>{1, 2, 3, 4}));
}

} // namespace
