#include "engine/render/art/Recipe.h"
#include "engine/render/art/Sdf.h"

namespace eng::art {

namespace {

void paintCircle(Canvas& c) {
    const Vec2 m = c.centre();
    c.fill([&](Vec2 p) { return circle(p, m, c.w() * 0.46f); }, grey(1), 2.0f);
}

void paintRing(Canvas& c) {
    const Vec2 m = c.centre();
    c.fill([&](Vec2 p) { return outline(circle(p, m, c.w() * 0.42f), c.w() * 0.07f); }, grey(1), 1.5f);
}

// Corner radius 30 of 128: any 9-slice inset of 32 px or more keeps the corners whole, and a
// panel stretched without slicing still has room before its corners blur.
void paintPanel(Canvas& c) {
    const Vec2 m = c.centre();
    c.fill([&](Vec2 p) { return roundRect(p, m, m - Vec2{1, 1}, 30); }, grey(1));
}

void paintButtonRound(Canvas& c) {
    const float s = c.w();
    const Vec2 m = c.centre();
    c.fill([&](Vec2 p) { return circle(p, m + Vec2{0, s * 0.035f}, s * 0.42f); }, grey(0, 0.35f), s * 0.1f);
    c.fill(
        [&](Vec2 p) {
            return circle(p, m - Vec2{0, s * 0.015f}, s * 0.42f);
        },
        [&](Vec2 p) { return grey(lerp(1.0f, 0.9f, smoothstep(0.2f * s, 0.9f * s, p.y))); });
}

constexpr Recipe kRecipes[] = {
    {"circle", 64, 64, paintCircle},
    {"ring", 64, 64, paintRing},
    {"panel", 128, 128, paintPanel},
    {"button_round", 128, 128, paintButtonRound},
};

} // namespace

std::span<const Recipe> shapeRecipes() {
    return kRecipes;
}

} // namespace eng::art
