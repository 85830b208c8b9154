/*
 * Paints the blast, spark and smoke sprites in layers, each later fill going over the earlier
 * ones. Glows fill the whole canvas and let alpha shape them, while rays and puffs are bounded by
 * distance functions. Sizes come from the canvas width alone, so the painters need square
 * canvases, as the recipe table gives them.
 */
#include "content/art/Families.h"

#include "engine/render/art/Sdf.h"

#include <cmath>

namespace content::art {

using namespace eng::art;
using eng::Vec2;

namespace {

struct Stop {
    float at;
    Rgba colour;
};

// Stops must rise in at; a t beyond either end takes that end's colour. The earlier tests leave t
// above the previous stop, so the divisor is positive. In kCore, t = 0.36 lies halfway between
// 0.22 and 0.5.
template <size_t N> Rgba ramp(const Stop (&stops)[N], float t) {
    if (t <= stops[0].at) return stops[0].colour;
    for (size_t i = 1; i < N; ++i)
        if (t <= stops[i].at)
            return mix(stops[i - 1].colour, stops[i].colour,
                       (t - stops[i - 1].at) / (stops[i].at - stops[i - 1].at));
    return stops[N - 1].colour;
}

void paintBlast(Canvas& c) {
    const Vec2 m = c.centre();
    const float radius = c.w() * 0.5f;
    const auto rays = starPoints(m, radius * 0.98f, radius * 0.42f, 9, 90);
    c.fill([&](Vec2 p) { return polygon(p, rays); },
           [&](Vec2 p) { return hex(0xffa630, 0.75f * (1 - (p - m).length() / radius)); }, 2);
    constexpr Stop kCore[] = {{0.0f, hex(0xfffbe0)},
                              {0.22f, hex(0xffe27a, 0.98f)},
                              {0.5f, hex(0xff9a26, 0.75f)},
                              {0.8f, hex(0xff6414, 0.25f)},
                              {1.0f, hex(0xff5010, 0)}};
    // A constant -1 counts as inside everywhere, so only the ramp shapes the glow: alpha reaches 0
    // at 0.85 of the radius and stays there into the corners.
    c.fill([](Vec2) { return -1.0f; },
           [&](Vec2 p) { return ramp(kCore, (p - m).length() / (radius * 0.85f)); });
}

void paintSpark(Canvas& c) {
    const Vec2 m = c.centre();
    const float radius = c.w() * 0.5f;
    c.fill([](Vec2) { return -1.0f; },
           [&](Vec2 p) {
               // The clamp holds the corners, which lie beyond the radius, at zero. Cubing gathers
               // the glow inward: halfway out, alpha is about 0.07.
               const float t = clamp01(1 - (p - m).length() / radius);
               return hex(0xffe58a, 0.55f * t * t * t);
           });
    const auto longRays = starPoints(m, radius * 0.96f, radius * 0.12f, 4, 90);
    const auto shortRays = starPoints(m, radius * 0.55f, radius * 0.1f, 4, 45);
    // Full alpha up to 0.15 of the radius, about 0.19 at the long tips.
    auto fade = [&](Vec2 p) { return hex(0xfff8d8, clamp01(1.15f - (p - m).length() / radius)); };
    c.fill([&](Vec2 p) { return polygon(p, shortRays); }, fade, 1.5f);
    c.fill([&](Vec2 p) { return polygon(p, longRays); }, fade, 1.5f);
    c.fill([&](Vec2 p) { return circle(p, m, radius * 0.14f); }, grey(1), 2);
}

// Overlapping puffs, each lit from above, so the cloud keeps some body when it fades.
void paintSmoke(Canvas& c) {
    const float s = c.w();
    struct Puff {
        float x, y, r;
    };
    constexpr Puff kPuffs[] = {{0.34f, 0.6f, 0.2f},
                               {0.64f, 0.6f, 0.2f},
                               {0.5f, 0.62f, 0.22f},
                               {0.42f, 0.4f, 0.21f},
                               {0.62f, 0.4f, 0.17f}};
    for (const Puff& f : kPuffs) {
        const Vec2 centre = Vec2{f.x, f.y} * s;
        const float radius = f.r * s;
        c.fill([&](Vec2 p) { return circle(p, centre, radius); },
               [&](Vec2 p) {
                   const float lit = clamp01((centre.y + radius - p.y) / (2 * radius));
                   return grey(lerp(0.58f, 0.9f, lit), 0.82f);
               },
               s * 0.12f);
    }
}

constexpr Recipe kRecipes[] = {
    {"blast", 128, 128, paintBlast},
    {"spark", 64, 64, paintSpark},
    {"smoke", 64, 64, paintSmoke},
};

} // namespace

std::span<const Recipe> effectRecipes() {
    return kRecipes;
}

} // namespace content::art
