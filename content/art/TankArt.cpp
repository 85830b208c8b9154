/*
 * Paints a tank's body, turret and barrel and four shells as grey shapes, mostly by filling
 * distance functions with a shade. Inside a painter the order of the fills is the stacking order,
 * so shadows and rims come first and details last. Most measures are fractions of the canvas
 * width, while plain pixel constants such as 2.5f do not scale with it. The table at the end ties
 * each painter to a name and a canvas size, and tankRecipes() hands that table out.
 */
#include "content/art/Families.h"

#include "content/art/Shells.h"
#include "engine/render/art/Sdf.h"
#include "engine/render/art/Shading.h"

#include <cmath>
#include <vector>

namespace content::art {

using namespace eng::art;
using eng::Vec2;

namespace {

// Seen from above, front up: two treads and the hull between them; the turret is its own sprite.
void paintTankBody(Canvas& c) {
    // The width serves as the height too, so this painter needs a square canvas.
    const float s = c.w();
    const Vec2 m = c.centre();
    const float treadHalfW = s * 0.1f, treadHalfH = s * 0.46f;
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 centre{m.x + side * s * 0.34f, m.y};
        c.fill(
            [&](Vec2 p) {
                return roundRect(p, centre, {treadHalfW, treadHalfH}, s * 0.05f);
            },
            grey(0.22f));
        // Inset by 2.5 pixels so that the darker shape beneath stays visible as a rim. The shade
        // depends on y alone, which keeps the links of both treads level: at s = 128, 3.58 of each
        // 8.96 pixels are light.
        c.fill(
            [&](Vec2 p) {
                return roundRect(p, centre, {treadHalfW - 2.5f, treadHalfH - 2.5f}, s * 0.035f);
            },
            [&](Vec2 p) { return grey(std::fmod(p.y + 1.0f, s * 0.07f) < s * 0.028f ? 0.52f : 0.34f); });
        c.fill([&](Vec2 p) { return rect(p, centre, {1.0f, treadHalfH - 3}); }, grey(0.26f, 0.8f));
    }
    // The hull is chamfered at the front and a little at the back.
    const float hw = s * 0.27f, top = s * 0.09f, bottom = s * 0.9f, front = s * 0.09f, rear = s * 0.04f;
    const std::vector<Vec2> hull = {{m.x - hw + front, top},   {m.x + hw - front, top},
                                    {m.x + hw, top + front},   {m.x + hw, bottom - rear},
                                    {m.x + hw - rear, bottom}, {m.x - hw + rear, bottom},
                                    {m.x - hw, bottom - rear}, {m.x - hw, top + front}};
    // Taking 0.5 off the distance moves the hull's edge outward by half a pixel.
    raisedFace(
        c, [&](Vec2 p) { return polygon(p, hull) - 0.5f; }, s * 0.05f, top, bottom);
    c.fill(
        [&](Vec2 p) {
            return capsule(p, {m.x - s * 0.17f, s * 0.21f}, {m.x + s * 0.17f, s * 0.21f}, 1.2f);
        },
        grey(0.74f));
    c.fill([&](Vec2 p) { return outline(circle(p, m + Vec2{0, s * 0.03f}, s * 0.2f), 2.5f); }, grey(0.8f));
    for (float side : {-1.0f, 1.0f})
        c.fill(
            [&](Vec2 p) {
                return circle(p, {m.x + side * s * 0.18f, s * 0.15f}, s * 0.03f);
            },
            grey(0.82f));
    for (int i = 0; i < 3; ++i) {
        const float y = s * (0.75f + 0.04f * static_cast<float>(i));
        c.fill(
            [&](Vec2 p) {
                return capsule(p, {m.x - s * 0.12f, y}, {m.x + s * 0.12f, y}, 1.4f);
            },
            grey(0.7f));
    }
}

void paintTankTurret(Canvas& c) {
    const float s = c.w();
    const Vec2 m = c.centre();
    // The shadow is a little larger than the turret and shifted down; it must come before the disc
    // that covers its middle.
    c.fill([&](Vec2 p) { return circle(p, m + Vec2{0, s * 0.03f}, s * 0.44f); }, grey(0, 0.3f), s * 0.08f);
    raisedFace(
        c, [&](Vec2 p) { return circle(p, m, s * 0.41f); }, s * 0.07f, m.y - s * 0.41f, m.y + s * 0.41f);
    const Vec2 hatch = m + Vec2{-s * 0.13f, s * 0.12f};
    c.fill([&](Vec2 p) { return circle(p, hatch, s * 0.115f); }, grey(0.74f));
    // One pixel higher than the disc below it, so at s = 64 the darker rim is 3.24 pixels wide at
    // the bottom and 1.24 at the top.
    c.fill([&](Vec2 p) { return circle(p, hatch - Vec2{0, 1}, s * 0.08f); }, grey(0.9f));
}

// Points up; the breech end at the bottom edge is where it meets the turret.
void paintTankBarrel(Canvas& c) {
    const float w = c.w(), h = c.h(), x = c.centre().x;
    // Makes a flat strip look round: u runs from -1 to 1 across it, the shade peaks at 1.0 where u
    // = -0.3 and falls to about 0.89 at the left edge and 0.62 at the right. The clamp covers
    // points just outside the strip.
    auto shade = [&](Vec2 p, float half) {
        const float u = (p.x - x) / half;
        return grey(lerp(0.62f, 1.0f, clamp01(1 - std::pow((u + 0.3f) / 1.3f, 2.0f))));
    };
    const float tubeHalf = w * 0.17f;
    // Reaches one pixel past the bottom edge, so the barrel does not end in a rounded outline
    // there.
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

// The recipe table takes painters whose one argument is the canvas, hence a small function for
// each kind of shell.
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

constexpr Recipe kRecipes[] = {
    {"tank_body", 128, 128, paintTankBody},   {"tank_turret", 64, 64, paintTankTurret},
    {"tank_barrel", 32, 96, paintTankBarrel}, {"shell_ap", 32, 64, paintShellAp},
    {"shell_apg", 32, 64, paintShellApGold},  {"shell_he", 32, 64, paintShellHe},
    {"shell_heg", 32, 64, paintShellHeGold},
};

} // namespace

std::span<const Recipe> tankRecipes() {
    return kRecipes;
}

} // namespace content::art
