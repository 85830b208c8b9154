// Images draw where their rectangle is, in drawing order, tinted, with rounded corners for plain panels.
#include "engine/render/SpriteLibrary.h"
#include "tests/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace {
using namespace ui_test;

// Tests arrange images in a 720 x 1280 scene, draw it onto a surface of the same size, and check
// single pixels or the bounds and count of pixels that differ from the background. Equal sizes
// make the scale 1, so reference positions can be used directly as pixel positions, with y counted
// up. Drawn::draw does the clear, draw and read-back, and must run again after a change before
// pixels are checked.
constexpr SDL_Color kBackground{0, 0, 0, 255};

// Alpha is not compared. The tolerance absorbs rounding in blending, and the channels widen to int
// before the subtraction, so a negative difference is handled correctly.
bool near(SDL_Color a, SDL_Color b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

struct Drawn {
    Drawn() : scene(720, 1280), surface(720, 1280) {}
    void draw(eng::SpriteLibrary* sprites = nullptr) {
        // Clearing first keeps the previous draw from showing through, which matters to tests that
        // draw twice and expect something to vanish.
        surface.clear(kBackground);
        scene.ui.draw(surface.renderer(), sprites);
        surface.readBack();
    }
    UiScene scene;
    Surface surface;
};

TEST(ImageDraw, PlainPanelFillsItsRectangleWithRoundedCorners) {
    Drawn d;
    auto& img = *d.scene.image("Panel", {360, 640}, {400, 200}).getComponent<eng::Image>();
    img.color = {0, 1, 0, 1};
    img.cornerRadius = 40;
    d.draw();
    const SDL_Color green{0, 255, 0, 255};
    EXPECT_TRUE(near(d.surface.at(360, 640), green));
    EXPECT_TRUE(near(d.surface.at(162, 640), green)); // just inside the left edge (160)
    EXPECT_TRUE(near(d.surface.at(360, 738), green)); // just inside the top edge (740)
    EXPECT_TRUE(near(d.surface.at(157, 640), kBackground));
    EXPECT_TRUE(near(d.surface.at(360, 743), kBackground));
    // The corner square is cut by the radius: its outer corner stays empty, its inner part is filled.
    EXPECT_TRUE(near(d.surface.at(163, 543), kBackground));
    // The corner arc is centred on (200, 580) with radius 40. This point is 25 off on both axes,
    // about 35 away and inside; (163, 543) is 37 off on both, about 52 away and outside.
    EXPECT_TRUE(near(d.surface.at(175, 555), green));
    const Surface::Ink ink = d.surface.ink(kBackground, 0, 0, 720, 1280);
    EXPECT_GE(ink.minX, 159);
    EXPECT_LE(ink.maxX, 560);
}

TEST(ImageDraw, LaterSiblingDrawsOverAndHigherCanvasOverThat) {
    Drawn d;
    d.scene.image("Red", {360, 640}, {200, 200}).getComponent<eng::Image>()->color = {1, 0, 0, 1};
    // Red covers x 260 to 460 and Blue 300 to 500, so x 280 is red alone and x 380 shows which of
    // the two is drawn later.
    d.scene.image("Blue", {400, 640}, {200, 200}).getComponent<eng::Image>()->color = {0, 0, 1, 1};
    eng::GameObject& top = d.scene.addCanvas("Top", 1);
    d.scene.image("White", {460, 640}, {40, 40}, &top.transform());
    d.draw();
    EXPECT_TRUE(near(d.surface.at(280, 640), {255, 0, 0, 255}));
    EXPECT_TRUE(near(d.surface.at(380, 640), {0, 0, 255, 255}));
    EXPECT_TRUE(near(d.surface.at(460, 640), {255, 255, 255, 255}));
    // White spans x 440 to 480, wholly within Blue, so moving its canvas below the other one hides
    // it completely.
    top.getComponent<eng::Canvas>()->sortingOrder = -1;
    d.draw();
    EXPECT_TRUE(near(d.surface.at(460, 640), {0, 0, 255, 255}));
}

TEST(ImageDraw, TintAlphaBlendsAndZeroAlphaDrawsNothing) {
    Drawn d;
    auto& img = *d.scene.image("Veil", {360, 640}, {720, 1280}).getComponent<eng::Image>();
    img.color = {1, 1, 1, 0.5f};
    d.draw();
    // White at half alpha over black gives 0.5 * 255 = 127.5, within the tolerance of 128.
    EXPECT_TRUE(near(d.surface.at(360, 640), {128, 128, 128, 255}));
    img.color.a = 0;
    d.draw();
    EXPECT_EQ(d.surface.ink(kBackground, 0, 0, 720, 1280).count, 0);
}

TEST(ImageDraw, HiddenObjectsAndDisabledImagesDrawNothing) {
    Drawn d;
    eng::GameObject& parent = d.scene.image("Parent", {360, 640}, {100, 100});
    d.scene.image("Child", {200, 0}, {100, 100}, &parent.transform());
    parent.setActive(false);
    d.draw();
    EXPECT_EQ(d.surface.ink(kBackground, 0, 0, 720, 1280).count, 0);
    parent.setActive(true);
    // Unlike hiding the object, disabling the image removes only the parent's own picture; the
    // child, centred at 360 + 200 = 560, is drawn again.
    parent.getComponent<eng::Image>()->setEnabled(false);
    d.draw();
    const Surface::Ink ink = d.surface.ink(kBackground, 0, 0, 720, 1280);
    EXPECT_GT(ink.count, 0);
    EXPECT_GE(ink.minX, 505) << "only the child at x 510..610 draws";
}

TEST(ImageDraw, SpriteIsStretchedToTheRectangleAndTinted) {
    Drawn d;
    // Declared after d, so the library is destroyed before the surface whose renderer it uses.
    eng::SpriteLibrary sprites(d.surface.renderer());
    auto& img = *d.scene.image("Button", {360, 640}, {300, 300}).getComponent<eng::Image>();
    img.sprite = "panel";
    img.color = {1, 0, 0, 1};
    d.draw(&sprites);
    const Surface::Ink ink = d.surface.ink(kBackground, 0, 0, 720, 1280);
    // The square is 90000 pixels; asking for just over half leaves room for transparent parts of
    // the sprite.
    EXPECT_GT(ink.count, 300 * 300 / 2);
    EXPECT_GE(ink.minX, 209);
    EXPECT_LE(ink.maxX, 511);
    const SDL_Color c = d.surface.at(360, 640);
    EXPECT_GT(c.r, 100);
    // The tint multiplies the sprite's colours, so a pure red tint leaves no green or blue
    // whatever the picture holds.
    EXPECT_EQ(c.g, 0);
    EXPECT_EQ(c.b, 0);
    // An unknown sprite name draws nothing; it does not fall back to the plain coloured panel.
    img.sprite = "no_such_sprite";
    d.draw(&sprites);
    EXPECT_EQ(d.surface.ink(kBackground, 0, 0, 720, 1280).count, 0);
}

} // namespace
