/*
 * Draws small scenes offscreen and compares single pixels, picked by world point or window
 * coordinate, with the colours that placement, tint, order and visibility should give. A test
 * opens the renderer, places sprites, draws and then samples. Samples come from the last drawn
 * frame, so a change to the scene shows only after another draw. Tests that run several cases in
 * one world either change the same sprite again or destroy the case's sprites and end the frame
 * before the next.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/art/Recipe.h"
#include "engine/render/art/Sdf.h"
#include "tests/render/RenderTestSupport.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using eng::Color;
using eng::GameObject;
using eng::SpriteRenderer;
using eng::Vec2;
using eng::Vec3;
using render_test::kBackground;
using render_test::near;
using render_test::Pixel;
using render_test::toPixel;

class SpriteDraw : public render_test::OffscreenScene {};

struct Placement {
    Vec3 position;
    Color tint;
    Pixel expected;
};

// Alpha blends over the background: 0.5 red over (0, 51, 102).
constexpr Placement kPlacements[] = {
    {{0, 0}, {1, 1, 1, 1}, {255, 255, 255}},
    {{1, 2}, {1, 0.5f, 0, 1}, {255, 128, 0}},
    {{-2, -4}, {0.2f, 0.8f, 0.4f, 1}, {51, 204, 102}},
    {{2.2f, 4.3f}, {1, 0, 0, 0.5f}, {128, 26, 51}},
};

TEST_F(SpriteDraw, TintedDiscLandsWhereTheCameraPutsIt) {
    open();
    // The discs all go into one frame, placed far enough apart that none reaches the sample points
    // of another.
    for (const Placement& p : kPlacements)
        sprite("circle", p.position, p.tint, {0.6f, 0.6f});
    renderer->draw();
    for (const Placement& p : kPlacements) {
        SCOPED_TRACE(::testing::Message() << "sprite at " << p.position.x << ", " << p.position.y);
        const Vec2 at = p.position.xy();
        EXPECT_TRUE(near(pixelAtWorld(at), p.expected));
        EXPECT_TRUE(near(pixelAtWorld(at + Vec2{0.2f, 0}), p.expected));
        EXPECT_TRUE(near(pixelAtWorld(at + Vec2{0, -0.2f}), p.expected));
        // A size of 0.6 ends 0.3 from the centre at most. The samples at 0.2 must be inside and
        // those at 0.35 outside, which pins down the size as well as the place.
        for (Vec2 off : {Vec2{0.35f, 0}, Vec2{-0.35f, 0}, Vec2{0, 0.35f}, Vec2{0, -0.35f}})
            EXPECT_TRUE(near(pixelAtWorld(at + off), toPixel(kBackground)));
    }
    // (1, 2) at 128 pixels a unit from the centre of a 720 x 1280 frame, counted from the top left.
    EXPECT_TRUE(near(pixelAt(488, 384), {255, 128, 0}));
}

// Two points relative to the centre: one the turned bar must cover and one it must leave free. For
// 45 degrees the free point is the one that a turn of -45 would cover, so a wrong direction fails
// on both.
struct Turn {
    float degrees;
    Vec2 covered, clear;
};

// A 2 x 0.2 bar; counter-clockwise is positive, so at 45 degrees it runs up to the right.
constexpr Turn kTurns[] = {
    {0, {0.8f, 0}, {0, 0.8f}},
    {90, {0, 0.8f}, {0.8f, 0}},
    {45, {0.55f, 0.55f}, {0.55f, -0.55f}},
    {-45, {0.55f, -0.55f}, {0.55f, 0.55f}},
    {180, {-0.8f, 0}, {0, -0.8f}},
};

TEST_F(SpriteDraw, RotatedThinSpriteCoversWhereTheRotationPutsIt) {
    open();
    GameObject& bar = sprite("panel", {0, 0}, {1, 1, 0, 1}, {2, 0.2f});
    for (const Turn& t : kTurns) {
        SCOPED_TRACE(::testing::Message() << t.degrees << " degrees");
        // The angle is absolute, not added to the last one: after 90, the row for 45 expects 45
        // and not 135.
        bar.transform().setRotation(t.degrees);
        renderer->draw();
        EXPECT_TRUE(near(pixelAtWorld(t.covered), {255, 255, 0}));
        // The opposite end must be covered too, which shows that the bar turns about its centre.
        EXPECT_TRUE(near(pixelAtWorld(t.covered * -1), {255, 255, 0}));
        EXPECT_TRUE(near(pixelAtWorld(t.clear), toPixel(kBackground)));
    }
}

struct Mirror {
    const char* what;
    // A z of 0 must still draw, as depth scale has no part in a flat picture. A zero in x or y
    // hides the sprite, which HiddenSpritesAreNotDrawn covers.
    Vec3 scale;
    Vec2 flip; // how a point of the plain sprite maps into this one
};

constexpr Mirror kMirrors[] = {
    {"flat z", {1, 1, 0}, {1, 1}},
    {"mirrored in x", {-1, 1, 1}, {-1, 1}},
    {"mirrored in y", {1, -1, 1}, {1, -1}},
    {"mirrored in both", {-1, -1, 1}, {-1, -1}},
};

// An L, lopsided both ways, so each mirror shows. Its edges fall midway between the samples below.
void paintEll(eng::art::Canvas& c) {
    c.fill(
        [](Vec2 p) {
            return eng::art::unite(eng::art::rect(p, {14.7f, 32}, {8.7f, 26}),
                                   eng::art::rect(p, {32, 49.3f}, {26, 8.6f}));
        },
        eng::art::grey(1));
}
constexpr eng::art::Recipe kEll[] = {{"test_ell", 64, 64, paintEll}};

TEST_F(SpriteDraw, NegativeScaleMirrorsAndFlatZStillDraws) {
    open();
    // The recipe has to be known before the first draw that uses its name; an unknown name draws
    // nothing.
    renderer->sprites().addRecipes(kEll);
    GameObject& ell = sprite("test_ell", {0, 0}, {1, 1, 1, 1}, {2, 2});
    std::vector<Vec2> samples;
    // An 11 by 11 grid from -0.9 to 0.9, inside the sprite's half size of 1. It is symmetric about
    // the centre, so the mirror of a sample is again a grid point: i = 0 at -0.9 pairs with i = 10
    // at 0.9.
    for (int i = 0; i < 11; ++i)
        for (int j = 0; j < 11; ++j)
            samples.push_back({-0.9f + 0.18f * i, -0.9f + 0.18f * j});
    // This unmirrored frame is the reference for all the cases, so it is drawn and sampled before
    // the scale is touched.
    renderer->draw();
    std::vector<Pixel> plain;
    for (Vec2 s : samples)
        plain.push_back(pixelAtWorld(s));
    for (const Mirror& m : kMirrors) {
        SCOPED_TRACE(m.what);
        ell.transform().setLocalScale(m.scale);
        renderer->draw();
        int mismatched = 0, changed = 0;
        for (size_t i = 0; i < samples.size(); ++i) {
            // Looks where the sample should have moved to. Mirrored in x, what the plain sprite
            // showed at (-0.9, 0.36) must now be at (0.9, 0.36).
            const Pixel here = pixelAtWorld({samples[i].x * m.flip.x, samples[i].y * m.flip.y});
            mismatched += !near(here, plain[i], 40);
            // Compares the same point before and after. Without this count, a renderer that
            // ignored negative scale could pass wherever the picture happens to look alike on both
            // sides.
            changed += !near(pixelAtWorld(samples[i]), plain[i], 40);
        }
        // A sample that falls right on an anti-aliased edge may differ by a pixel's shift.
        EXPECT_LE(mismatched, 3);
        // The flat z case has no flip and should look the same as before, so only real mirrors
        // must change at least 10 of the 121 samples.
        if (m.flip.x < 0 || m.flip.y < 0) {
            EXPECT_GE(changed, 10) << "the picture did not change";
        }
    }
}

TEST_F(SpriteDraw, ParentPlacementComposes) {
    open();
    GameObject& parent = world.create("Parent");
    parent.transform().setPosition({1, 0});
    parent.transform().setRotation(90);
    parent.transform().setLocalScale({2, 2, 1});
    GameObject& child = sprite("circle", {0, 0}, {0, 1, 0, 1}, {0.5f, 0.5f});
    child.transform().setParent(&parent.transform(), false);
    child.transform().setLocalPosition({1, 0});
    renderer->draw();
    // Local (1, 0), turned a quarter and doubled, is 2 units above the parent; the disc doubles too.
    EXPECT_TRUE(near(pixelAtWorld({1, 2}), {0, 255, 0}));
    // 0.38 from the centre is outside the child's own half size of 0.25 but inside the doubled
    // 0.5, so it is covered only if the parent's scale is applied. The next sample, 0.55 away,
    // lies beyond even that.
    EXPECT_TRUE(near(pixelAtWorld({1.38f, 2}), {0, 255, 0}));
    EXPECT_TRUE(near(pixelAtWorld({1.55f, 2}), toPixel(kBackground)));
}

struct Overlap {
    const char* what;
    int redOrder, greenOrder;
    bool redFirst;
    Pixel top;
};

// In the first two rows the sprite with the higher order is made first, so creation order alone
// would put the wrong one on top. The two ties differ only in which colour is made first.
constexpr Overlap kOverlaps[] = {
    {"higher order on top, made first", 0, 1, false, {0, 255, 0}},
    {"higher order on top, made last", 5, -5, true, {255, 0, 0}},
    {"tie: the later one on top", 2, 2, true, {0, 255, 0}},
    {"tie the other way", 2, 2, false, {255, 0, 0}},
};

TEST_F(SpriteDraw, SortingOrderThenCreationOrderDecidesWhatIsOnTop) {
    open();
    for (const Overlap& o : kOverlaps) {
        SCOPED_TRACE(o.what);
        auto make = [&](Color c, int order) {
            // Both discs have the same place and size, so the centre pixel shows only the upper
            // one.
            sprite("circle", {0, 0}, c).getComponent<SpriteRenderer>()->sortingOrder = order;
        };
        if (o.redFirst) {
            make({1, 0, 0, 1}, o.redOrder);
            make({0, 1, 0, 1}, o.greenOrder);
        } else {
            make({0, 1, 0, 1}, o.greenOrder);
            make({1, 0, 0, 1}, o.redOrder);
        }
        renderer->draw();
        EXPECT_TRUE(near(pixelAtWorld({0, 0}), o.top));
        // The camera's object lives in the same world, so the discs are picked out by name. Ending
        // the frame completes their removal before the next case draws.
        for (GameObject* g : world.objects())
            if (g->name() == "circle") world.destroy(*g);
        world.endFrame();
    }
}

TEST_F(SpriteDraw, TiesFollowCreationEvenAfterObjectsAreRemoved) {
    open();
    // Objects made ahead of the two that matter. Taking them out can shift the places of the rest,
    // and the tie must still go to blue, which was made after green.
    std::vector<GameObject*> early;
    for (int i = 0; i < 4; ++i)
        early.push_back(&sprite("circle", {0, 0}, {1, 0, 0, 1}));
    sprite("circle", {0, 0}, {0, 1, 0, 1});
    GameObject& blue = sprite("circle", {0, 0}, {0, 0, 1, 1});
    for (GameObject* o : early)
        world.destroy(*o);
    world.endFrame();
    renderer->draw();
    EXPECT_TRUE(near(pixelAtWorld({0, 0}), {0, 0, 255}));

    // Two sprites on one object: the one added later is on top.
    auto& extra = blue.addComponent<SpriteRenderer>();
    extra.sprite = "circle";
    extra.color = {1, 1, 0, 1};
    renderer->draw();
    EXPECT_TRUE(near(pixelAtWorld({0, 0}), {255, 255, 0}));
    // An object made after the extra component was added goes above it, so components on old and
    // new objects share one creation order.
    sprite("circle", {0, 0}, {1, 0, 1, 1});
    renderer->draw();
    EXPECT_TRUE(near(pixelAtWorld({0, 0}), {255, 0, 255}));
}

// One way of making a visible sprite vanish. The change also gets the world, because some cases
// create or destroy objects.
struct Hidden {
    const char* what;
    std::function<void(eng::World&, GameObject&)> change;
};

TEST_F(SpriteDraw, HiddenSpritesAreNotDrawn) {
    open();
    const Hidden cases[] = {
        {"disabled sprite",
         [](eng::World&, GameObject& o) { o.getComponent<SpriteRenderer>()->setEnabled(false); }},
        {"hidden object", [](eng::World&, GameObject& o) { o.setActive(false); }},
        {"hidden parent",
         [](eng::World& w, GameObject& o) {
             // The parent carries no sprite and stays inactive in the world after its case, so it
             // adds nothing to later frames.
             GameObject& p = w.create("Parent");
             o.transform().setParent(&p.transform());
             p.setActive(false);
         }},
        {"destroyed this frame", [](eng::World& w, GameObject& o) { w.destroy(o); }},
        {"fully transparent",
         [](eng::World&, GameObject& o) { o.getComponent<SpriteRenderer>()->color.a = 0; }},
        {"zero size",
         [](eng::World&, GameObject& o) {
             o.getComponent<SpriteRenderer>()->size = {0, 1};
         }},
        {"zero scale",
         [](eng::World&, GameObject& o) {
             o.transform().setLocalScale({1, 0, 1});
         }},
        {"no sprite name",
         [](eng::World&, GameObject& o) { o.getComponent<SpriteRenderer>()->sprite.clear(); }},
    };
    for (const Hidden& h : cases) {
        SCOPED_TRACE(h.what);
        GameObject& o = sprite("circle", {0, 0}, {1, 1, 1, 1});
        renderer->draw();
        // Shows that the sprite was visible first; otherwise a background pixel after the change
        // would prove nothing.
        ASSERT_TRUE(near(pixelAtWorld({0, 0}), {255, 255, 255}));
        h.change(world, o);
        // For the destroyed object this draw comes before endFrame, so the renderer itself has to
        // pass it over.
        renderer->draw();
        EXPECT_TRUE(near(pixelAtWorld({0, 0}), toPixel(kBackground)));
        // One case has destroyed the object already. It can still be asked here because the frame
        // has not ended.
        if (!o.isDestroyed()) world.destroy(o);
        world.endFrame();
    }
}

TEST_F(SpriteDraw, UnknownSpriteDrawsNothingAndIsReportedOnce) {
    open();
    eng::log::clearCapture();
    sprite("no_such_sprite", {0, 0}, {1, 1, 1, 1});
    renderer->draw();
    // The second draw meets the same unknown name, and the count below must stay at one: one
    // report for the name, not one per frame.
    renderer->draw();
    EXPECT_TRUE(near(pixelAtWorld({0, 0}), toPixel(kBackground)));
    EXPECT_EQ(eng::log::count("warning: sprites: no sprite named \"no_such_sprite\"; it is not drawn"), 1);
}

TEST_F(SpriteDraw, SpritesOffTheAreaDoNotSpillIntoTheBars) {
    // In a square window the 5.625 x 10 unit area is drawn at 100 pixels a unit, about 562 wide,
    // which leaves a bar on each side.
    open(1000, 1000);
    sprite("circle", {3.1f, 0}, {1, 1, 1, 1}, {1, 1});
    renderer->draw();
    // The disc reaches 0.46 units past the area's right edge at x = 2.8125, which is window x 781.
    EXPECT_TRUE(near(pixelAt(779, 500), {255, 255, 255}));
    // Three pixels past the edge the disc would still be white if drawing were not clipped. The
    // bar stays black, not the camera's background.
    EXPECT_TRUE(near(pixelAt(784, 500), {0, 0, 0}));
}

TEST_F(SpriteDraw, WithoutACameraOnlyTheOverlaysDraw) {
    open();
    // With the camera gone there is nothing to map world points, so the pixels below are read by
    // window coordinates.
    world.destroy(camera->gameObject());
    world.endFrame();
    sprite("circle", {0, 0}, {1, 1, 1, 1});
    renderer->addOverlayPass([](SDL_Renderer* r) {
        SDL_SetRenderDrawColor(r, 9, 99, 199, 255);
        const SDL_Rect box{0, 0, 10, 10};
        SDL_RenderFillRect(r, &box);
    });
    renderer->draw();
    // The background colour belongs to the camera, so without one the frame is plain black, even
    // where the sprite stands.
    EXPECT_TRUE(near(pixelAt(360, 640), {0, 0, 0}));
    EXPECT_TRUE(near(pixelAt(5, 5), {9, 99, 199}));
}

TEST_F(SpriteDraw, OverlaysDrawOverTheWorldInTheOrderAdded) {
    open(1000, 1000);
    sprite("circle", {0, 0}, {1, 1, 1, 1});
    auto fill = [](SDL_Color c, SDL_Rect box) {
        // The colour and box are captured by value because the pass runs later, inside draw, when
        // the arguments of fill no longer exist.
        return [c, box](SDL_Renderer* r) {
            SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
            SDL_RenderFillRect(r, &box);
        };
    };
    // The red band spans the full width at y 450 to 549. The blue box added after it covers x 0 to
    // 519 at y 480 to 519, so (500, 500) lies in both and shows which came last, while (540, 500)
    // is just past the blue.
    renderer->addOverlayPass(fill({200, 0, 0, 255}, {0, 450, 1000, 100}));
    renderer->addOverlayPass(fill({0, 0, 200, 255}, {0, 480, 520, 40}));
    renderer->draw();
    EXPECT_TRUE(near(pixelAt(500, 460), {200, 0, 0}));
    EXPECT_TRUE(near(pixelAt(500, 500), {0, 0, 200}));
    EXPECT_TRUE(near(pixelAt(540, 500), {200, 0, 0}));
    // Overlays are not clipped to the letterboxed area: the UI may draw into the bars.
    EXPECT_TRUE(near(pixelAt(20, 500), {0, 0, 200}));
    EXPECT_TRUE(near(pixelAt(980, 500), {200, 0, 0}));
}

} // namespace
