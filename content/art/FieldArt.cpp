#include "content/art/Families.h"

#include "engine/render/art/Sdf.h"
#include "engine/render/art/Shading.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace content::art {

using namespace eng::art;
using eng::Vec2;

namespace {

void paintBlock(Canvas& c) {
    const Vec2 m = c.centre();
    const float half = c.w() * 0.5f - 3;
    raisedFace(
        c,
        [&](Vec2 p) {
            return roundRect(p, m, {half, half}, c.w() * 0.2f);
        },
        c.w() * 0.075f, m.y - half, m.y + half);
}

// The ring's inner edge is at 0.84 of the sprite: a block drawn at 1.2 of its size or less sits
// inside with a little air.
void paintShield(Canvas& c) {
    const float s = c.w();
    const Vec2 m = c.centre();
    const float outerHalf = s * 0.47f, thickness = s * 0.055f;
    auto ringCentre = [&](Vec2 p) {
        return roundRect(p, m, Vec2{outerHalf, outerHalf} - Vec2{thickness, thickness} * 0.5f, s * 0.22f);
    };
    auto inside = [&](Vec2 p) {
        return roundRect(p, m, {outerHalf - thickness, outerHalf - thickness}, s * 0.19f);
    };
    c.fill(inside, [&](Vec2 p) { return grey(1, 0.28f * smoothstep(-s * 0.14f, 0, inside(p))); });
    c.glow([&](Vec2 p) { return outline(ringCentre(p), thickness); }, grey(1, 0.35f), s * 0.03f);
    c.fill([&](Vec2 p) { return outline(ringCentre(p), thickness); }, grey(1));
}

// A light rim just outside the shield's ring, drawn under it: it keeps the black shield of a
// strong block visible on the dark field while the shield keeps its tint.
void paintShieldEdge(Canvas& c) {
    const float s = c.w();
    const Vec2 m = c.centre();
    const float half = s * 0.475f, thickness = s * 0.07f;
    auto ring = [&](Vec2 p) { return outline(roundRect(p, m, {half, half}, s * 0.23f), thickness); };
    c.glow(ring, grey(1, 0.45f), s * 0.03f);
    c.fill(ring, grey(1));
}

// Hit-point digits, seven-segment strokes in white on a dark rim, readable over any block or tint.
// Segments: top, top right, bottom right, bottom, bottom left, top left, middle.
constexpr unsigned char kDigitSegments[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};

void paintSegments(Canvas& c, unsigned char segments) {
    // A lone right-hand stroke (the 1) moves to the middle, where a reader looks for it.
    const float shift = segments == kDigitSegments[1] ? c.w() * 0.22f : 0;
    const float l = c.w() * 0.28f - shift, r = c.w() * 0.72f - shift;
    const float t = c.h() * 0.17f, mid = c.h() * 0.5f, b = c.h() * 0.83f;
    const std::pair<Vec2, Vec2> ends[7] = {{{l, t}, {r, t}},    {{r, t}, {r, mid}}, {{r, mid}, {r, b}},
                                           {{l, b}, {r, b}},    {{l, mid}, {l, b}}, {{l, t}, {l, mid}},
                                           {{l, mid}, {r, mid}}};
    const float stroke = c.w() * 0.1f;
    auto strokes = [&](Vec2 p, float radius) {
        float d = 1e9f;
        for (int i = 0; i < 7; ++i)
            if (segments & (1u << i)) d = std::min(d, capsule(p, ends[i].first, ends[i].second, radius));
        return d;
    };
    c.fill([&](Vec2 p) { return strokes(p, stroke * 1.9f); }, hex(0x0b0e14, 0.85f), 2);
    c.fill([&](Vec2 p) { return strokes(p, stroke); }, grey(1));
}

template <int D> void paintDigit(Canvas& c) {
    paintSegments(c, kDigitSegments[D]);
}

void paintGoldMark(Canvas& c) {
    const float s = c.w();
    const Vec2 m = c.centre();
    c.fill([&](Vec2 p) { return circle(p, m + Vec2{0, s * 0.02f}, s * 0.46f); }, hex(0x000000, 0.25f), 3);
    c.fill([&](Vec2 p) { return circle(p, m, s * 0.45f); }, hex(0xb8781a));
    c.fill([&](Vec2 p) { return circle(p, m, s * 0.37f); },
           [&](Vec2 p) { return mix(hex(0xffe58a), hex(0xf0a630), (p.y - s * 0.13f) / (s * 0.74f)); });
    const auto star = starPoints(m + Vec2{0, s * 0.01f}, s * 0.25f, s * 0.11f, 5);
    c.fill([&](Vec2 p) { return polygon(p - Vec2{0, s * 0.025f}, star); }, hex(0xb97716, 0.7f));
    c.fill([&](Vec2 p) { return polygon(p, star); }, hex(0xfff6cf));
}

struct Blade {
    Vec2 base, control, tip;
    float width;
    uint32_t colour;
};

void paintGrass(Canvas& c) {
    constexpr Blade kBlades[] = {
        {{24, 61}, {20, 42}, {9, 22}, 7.5f, 0x3f9436},  {{39, 61}, {46, 44}, {56, 24}, 7.0f, 0x3a8a33},
        {{29, 61}, {27, 36}, {31, 6}, 8.5f, 0x5fb847},  {{34, 61}, {38, 40}, {45, 13}, 7.5f, 0x4ea63f},
        {{27, 61}, {22, 50}, {16, 40}, 6.5f, 0x78cc58},
    };
    for (const Blade& b : kBlades) {
        const auto outlinePts = taperedCurve(b.base, b.control, b.tip, b.width, 0.6f);
        const Rgba colour = hex(b.colour);
        c.fill([&](Vec2 p) { return polygon(p, outlinePts); },
               [&](Vec2 p) {
                   const float lift = lerp(0.72f, 1.12f, clamp01((b.base.y - p.y) / (b.base.y - b.tip.y)));
                   return Rgba{colour.r * lift, colour.g * lift, colour.b * lift, 1};
               });
    }
}

// Uniform along its length, so the wall stretches to any height without distortion.
void paintWall(Canvas& c) {
    const float w = c.w();
    c.fill([](Vec2) { return -1.0f; },
           [&](Vec2 p) {
               const float x = p.x / w;
               const float v =
                   x < 0.12f ? 1.0f : (x > 0.88f ? 0.7f : lerp(0.93f, 0.84f, (x - 0.12f) / 0.76f));
               return grey(v);
           });
}

// Dashes repeat every 32 px, so the bar tiles and stretches cleanly.
void paintLoseLine(Canvas& c) {
    const float mid = c.h() * 0.5f;
    auto dashes = [&](Vec2 p) {
        const Vec2 local{std::fmod(p.x, 32.0f), p.y};
        return capsule(local, {8, mid}, {24, mid}, 2.5f);
    };
    c.glow(dashes, hex(0xff3b30, 0.35f), 5);
    c.fill(dashes, hex(0xff4d42));
}

// Fills its whole rectangle, meant to be stretched behind the field.
void paintBackground(Canvas& c) {
    const Rgba top = hex(0x262e3d), bottom = hex(0x12161e);
    c.fill([](Vec2) { return -1.0f; }, [&](Vec2 p) { return mix(top, bottom, p.y / c.h()); });
}

constexpr Recipe kRecipes[] = {
    {"block", 128, 128, paintBlock},
    {"shield", 128, 128, paintShield},
    {"shield_edge", 128, 128, paintShieldEdge},
    {"gold_mark", 64, 64, paintGoldMark},
    {"digit0", 48, 64, paintDigit<0>},
    {"digit1", 48, 64, paintDigit<1>},
    {"digit2", 48, 64, paintDigit<2>},
    {"digit3", 48, 64, paintDigit<3>},
    {"digit4", 48, 64, paintDigit<4>},
    {"digit5", 48, 64, paintDigit<5>},
    {"digit6", 48, 64, paintDigit<6>},
    {"digit7", 48, 64, paintDigit<7>},
    {"digit8", 48, 64, paintDigit<8>},
    {"digit9", 48, 64, paintDigit<9>},
    {"grass", 64, 64, paintGrass},
    {"wall", 32, 128, paintWall},
    {"lose_line", 256, 16, paintLoseLine},
    {"background", 64, 256, paintBackground},
};

} // namespace

std::span<const Recipe> fieldRecipes() {
    return kRecipes;
}

} // namespace content::art
