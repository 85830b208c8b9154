/*
 * Paints a tank's body, turret and barrel and its shells, and offers them as a table of recipes.
 * Each tank part is built from back to front, later fills covering earlier ones, with most
 * measures taken as shares of the canvas and a few fixed in pixels. Body and turret share their
 * shading through raisedFace, while the shell painters differ only in the style they pass to
 * paintShell.
 */
#include "engine/render/art/Recipe.h"
#include "engine/render/art/Sdf.h"
#include "engine/render/art/Shading.h"
#include "engine/render/art/Shells.h"

#include <cmath>

namespace eng::art {

namespace {

// Seen from above, front up: two treads and the hull between them; the turret is its own sprite.
void paintTankBody(Canvas& c) {
    const float s = c.w();
    const float treadHalfW = s * 0.1f, treadHalfH = s * 0.455f;
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 centre{s * 0.5f + side * s * 0.34f, s * 0.5f};
        auto tread = [&](Vec2 p) { return roundRect(p, centre, {treadHalfW, treadHalfH}, s * 0.05f); };
        c.fill(tread, grey(0.24f));
        // Inset by 2.5 pixels so the dark tread remains as a rim. At 128 pixels the stripes repeat
        // every 9.6 pixels, the first 3.84 of them lighter.
        c.fill(
            [&](Vec2 p) {
                return roundRect(p, centre, {treadHalfW - 2.5f, treadHalfH - 2.5f}, s * 0.035f);
            },
            [&](Vec2 p) { return grey(std::fmod(p.y + 2.0f, s * 0.075f) < s * 0.03f ? 0.47f : 0.36f); });
    }
    const Vec2 m = c.centre();
    // Wide enough to overlap the treads: at 128 pixels the hull starts at 26.9 and the left tread
    // ends at 33.3, so the hull has to be painted after them.
    const Vec2 hullHalf{s * 0.29f, s * 0.4f};
    raisedFace(
        c, [&](Vec2 p) { return roundRect(p, m, hullHalf, s * 0.08f); }, s * 0.05f, m.y - hullHalf.y,
        m.y + hullHalf.y);
    c.fill(
        [&](Vec2 p) {
            return capsule(p, {m.x - s * 0.2f, s * 0.2f}, {m.x + s * 0.2f, s * 0.2f}, 1.2f);
        },
        grey(0.78f));
    for (int i = 0; i < 3; ++i) {
        // The rows lie at 0.76, 0.805 and 0.85 of the size, above the hull's lower edge at 0.9.
        const float y = s * (0.76f + 0.045f * static_cast<float>(i));
        c.fill(
            [&](Vec2 p) {
                return capsule(p, {m.x - s * 0.13f, y}, {m.x + s * 0.13f, y}, 1.5f);
            },
            grey(0.72f));
    }
}

void paintTankTurret(Canvas& c) {
    const float s = c.w();
    const Vec2 m = c.centre();
    // Larger than the face and shifted down, so the shadow shows more towards the bottom; it must
    // come first or it would darken the face.
    c.fill([&](Vec2 p) { return circle(p, m + Vec2{0, s * 0.03f}, s * 0.44f); }, grey(0, 0.3f), s * 0.08f);
    raisedFace(
        c, [&](Vec2 p) { return circle(p, m, s * 0.41f); }, s * 0.07f, m.y - s * 0.41f, m.y + s * 0.41f);
    const Vec2 hatch = m + Vec2{-s * 0.13f, s * 0.12f};
    c.fill([&](Vec2 p) { return circle(p, hatch, s * 0.115f); }, grey(0.74f));
    c.fill([&](Vec2 p) { return circle(p, hatch - Vec2{0, 1}, s * 0.08f); }, grey(0.9f));
}

// Points up; the breech end at the bottom edge is where it meets the turret.
void paintTankBarrel(Canvas& c) {
    const float w = c.w(), h = c.h(), x = c.centre().x;
    auto shade = [&](Vec2 p, float half) {
        // u runs from -1 at the left edge to 1 at the right. The grey peaks at 1.0 where u is
        // -0.3, and falls to about 0.89 on the left and 0.62 on the right, which makes the tube
        // look round.
        const float u = (p.x - x) / half;
        return grey(lerp(0.62f, 1.0f, clamp01(1 - std::pow((u + 0.3f) / 1.3f, 2.0f))));
    };
    const float tubeHalf = w * 0.17f;
    // The tube runs one pixel past the bottom so its edge does not fade there, and its top end is
    // hidden under the muzzle painted next.
    c.fill(
        [&](Vec2 p) {
            return roundRect(p, {x, h * 0.56f}, {tubeHalf, h * 0.44f + 1}, 2);
        },
        [&](Vec2 p) { return shade(p, tubeHalf); });
    const float muzzleHalf = w * 0.27f;
    c.fill(
        [&](Vec2 p) {
            return roundRect(p, {x, h * 0.1f}, {muzzleHalf, h * 0.08f}, 3);
        },
        [&](Vec2 p) { return shade(p, muzzleHalf); });
    c.fill([&](Vec2 p) { return rect(p, {x, h * 0.1f}, {muzzleHalf, 0.8f}); }, grey(0.55f, 0.8f));
}

void paintShellAp(Canvas& c) {
    paintShell(c, kShellAp, c.w() * 0.5f, 2, c.h() - 4);
}
void paintShellApGold(Canvas& c) {
    paintShell(c, kShellApGold, c.w() * 0.5f, 2, c.h() - 4);
}
void paintShellHe(Canvas& c) {
    paintShell(c, kShellHe, c.w() * 0.5f, 2, c.h() - 4);
}
void paintShellHeGold(Canvas& c) {
    paintShell(c, kShellHeGold, c.w() * 0.5f, 2, c.h() - 4);
}

// The body and turret painters take vertical measures from the width too, so their entries need to
// stay square.
constexpr Recipe kRecipes[] = {
    {"tank_body", 128, 128, paintTankBody},   {"tank_turret", 64, 64, paintTankTurret},
    {"tank_barrel", 32, 96, paintTankBarrel}, {"shell_ap", 32, 64, paintShellAp},
    {"shell_apg", 32, 64, paintShellApGold},  {"shell_he", 32, 64, paintShellHe},
    {"shell_heg", 32, 64, paintShellHeGold},
};

} // namespace

// The span points at a constant table with static lifetime, so callers may keep it.
std::span<const Recipe> tankRecipes() {
    return kRecipes;
}

} // namespace eng::art
