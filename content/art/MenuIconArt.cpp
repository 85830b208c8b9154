// The menu's icons: paint palette, question mark, music note, speaker and globe, in white ink on
// 96 px, drawn with the same line weight as the play icons.
#include "content/art/Families.h"
#include "engine/render/art/Sdf.h"

#include <algorithm>
#include <array>

namespace content::art {

using namespace eng::art;
using eng::Vec2;

namespace {

constexpr Rgba kInk = grey(1);
constexpr float kStroke = 9;

// Keeps what is inside shape and outside hole: 10 px deep in the shape but 3 px deep in the hole
// gives 3, which is outside.
float cut(float shape, float hole) {
    return std::max(shape, -hole);
}

void paintIconColor(Canvas& c) {
    c.fill(
        [](Vec2 p) {
            float d = circle(p, {48, 48}, 38);
            d = cut(d, circle(p, {62, 66}, 9)); // the thumb hole
            for (Vec2 dab : {Vec2{30, 40}, Vec2{44, 26}, Vec2{63, 30}, Vec2{33, 62}})
                d = cut(d, circle(p, dab, 7.5f)); // the paint dabs
            return d;
        },
        kInk);
}

void paintIconHelp(Canvas& c) {
    c.fill(
        [](Vec2 p) {
            // The arc begins at its lowest point, (48, 51), exactly where the stem starts, and the
            // stem's radius of 6 matches the arc's weight of 12.
            const float hook = arc(p, {48, 34}, 17, -90, 190, 12);
            const float stem = capsule(p, {48, 51}, {48, 60}, 6);
            return unite(unite(hook, stem), circle(p, {48, 78}, 7.5f));
        },
        kInk);
}

void paintIconMusic(Canvas& c) {
    c.fill(
        [](Vec2 p) {
            // The right note sits 8 px higher and the beam rises by the same 8, so both stems are
            // 48 px long.
            float d = unite(circle(p, {30, 72}, 11), circle(p, {68, 64}, 11));
            d = unite(d, capsule(p, {39, 72}, {39, 24}, 4));
            d = unite(d, capsule(p, {77, 64}, {77, 16}, 4));
            return unite(d, capsule(p, {39, 24}, {77, 16}, 6));
        },
        kInk);
}

void paintIconSound(Canvas& c) {
    c.fill(
        [](Vec2 p) {
            const std::array<Vec2, 4> cone{Vec2{30, 36}, Vec2{50, 18}, Vec2{50, 78}, Vec2{30, 60}};
            float d = unite(roundRect(p, {22, 48}, {10, 12}, 3), polygon(p, cone));
            // Both waves share the centre (50, 48); at 7.2 px thick they leave a gap of 7.8 px
            // between them.
            d = unite(d, arc(p, {50, 48}, 18, -45, 45, kStroke * 0.8f));
            return unite(d, arc(p, {50, 48}, 33, -45, 45, kStroke * 0.8f));
        },
        kInk);
}

void paintIconLanguage(Canvas& c) {
    c.fill(
        [](Vec2 p) {
            const Vec2 m{48, 48};
            constexpr float r = 37, squeeze = 2.3f;
            float d = outline(circle(p, m, r), 7);
            const Vec2 q{m.x + (p.x - m.x) * squeeze, p.y};
            d = unite(d, outline(circle(q, m, r) / squeeze, 6));
            d = unite(d, capsule(p, {m.x, m.y - r}, {m.x, m.y + r}, 3));
            d = unite(d, capsule(p, {m.x - r, m.y}, {m.x + r, m.y}, 3));
            // At 19 px from the middle the globe's half-width is about 31.7, so lines of 31 end on
            // its rim.
            for (float y : {-19.0f, 19.0f})
                d = unite(d, capsule(p, {m.x - 31, m.y + y}, {m.x + 31, m.y + y}, 3));
            return d;
        },
        kInk);
}

constexpr Recipe kRecipes[] = {
    {"icon_color", 96, 96, paintIconColor},       {"icon_help", 96, 96, paintIconHelp},
    {"icon_music", 96, 96, paintIconMusic},       {"icon_sound", 96, 96, paintIconSound},
    {"icon_language", 96, 96, paintIconLanguage},
};

} // namespace

std::span<const Recipe> menuIconRecipes() {
    return kRecipes;
}

} // namespace content::art
