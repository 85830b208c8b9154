/*
 * Defines the four shell looks and paints a shell as one filled outline: a casing joined to a nose
 * traced as a polygon. The fill picks colours by height, for tip, band, foot or casing, and shades
 * them across the width like a lit cylinder.
 */
#include "content/art/Shells.h"

#include "engine/render/art/Sdf.h"

#include <cmath>
#include <vector>

namespace content::art {

using namespace eng::art;
using eng::Vec2;

const ShellLook kShellAp{hex(0xf5f8fb), hex(0xb4bfca), hex(0x66717e), hex(0x7b8591),
                         {0, 0, 0, 0},  0.30f,         false};
// Differs from the plain shell only in its casing and band colours; the same holds for the other
// pair.
const ShellLook kShellApGold{hex(0xfff2b0), hex(0xf0b83a), hex(0x9a6410), hex(0xb97a1c),
                             {0, 0, 0, 0},  0.30f,         false};
const ShellLook kShellHe{hex(0xd2d9e0), hex(0x8d98a4), hex(0x4c5661), hex(0x666f7a),
                         hex(0xe8392e), 0.44f,         true};
const ShellLook kShellHeGold{hex(0xfff2b0), hex(0xeeb236), hex(0x94600e), hex(0xb57618),
                             hex(0xe8392e), 0.44f,         true};

namespace {

// Light falls from the upper left: brightest a third of the way in from the left edge.
Rgba cylinder(const Rgba& light, const Rgba& mid, const Rgba& dark, float u) {
    // u runs from -1 at the left edge to 1 at the right. The peak at -0.35 gives t = 1, the left
    // edge about 0.77 and the right edge 0.
    const float t = clamp01(1 - std::pow((u + 0.35f) / 1.35f, 2.0f));
    return t < 0.6f ? mix(dark, mid, t / 0.6f) : mix(mid, light, (t - 0.6f) / 0.4f);
}

Rgba tinted(const Rgba& base, float light) {
    return light >= 0 ? mix(base, grey(1), light) : mix(base, grey(0), -light);
}

} // namespace

void paintShell(Canvas& c, const ShellLook& look, float x, float top, float length) {
    const float half = length * look.width * 0.5f;
    const float noseLength = length * (look.blunt ? 0.34f : 0.40f);
    const float shoulder = top + noseLength, bottom = top + length;

    std::vector<Vec2> nose;
    constexpr int kSteps = 24;
    for (int i = 0; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        // The power swells the blunt nose near its tip: one step down it has 21% of the full
        // half-width, against 8% for the pointed one.
        const float profile = look.blunt ? std::pow(1 - (1 - t) * (1 - t), 0.62f) : 1 - (1 - t) * (1 - t);
        nose.push_back({x + half * profile, top + t * noseLength});
    }
    // Walks back from shoulder to tip with x mirrored, so the points go round the nose in order.
    for (int i = kSteps; i >= 0; --i)
        nose.push_back({2 * x - nose[static_cast<size_t>(i)].x, nose[static_cast<size_t>(i)].y});

    auto body = [&](Vec2 p) {
        // The half-pixel terms keep the casing's top at the shoulder and carry its foot 1 px past
        // bottom.
        const float casing = roundRect(p, {x, (shoulder + bottom) * 0.5f + 0.5f},
                                       {half, (bottom - shoulder) * 0.5f + 0.5f}, length * 0.04f);
        return unite(casing, polygon(p, nose));
    };
    auto shade = [&](const Rgba& base, Vec2 p) {
        const float u = (p.x - x) / half;
        return cylinder(tinted(base, 0.55f), base, tinted(base, -0.45f), u);
    };
    const float tipEnd = top + noseLength * 0.55f;
    const float bandTop = top + length * 0.76f, bandBottom = top + length * 0.84f;
    c.fill(body, [&](Vec2 p) {
        const float u = (p.x - x) / half;
        if (look.tip.a > 0 && p.y < tipEnd) return shade(look.tip, p);
        if (p.y > bandTop && p.y < bandBottom) return shade(look.band, p);
        if (p.y > bottom - length * 0.05f) return shade(look.dark, p);
        return cylinder(look.light, look.mid, look.dark, u);
    });
}

} // namespace content::art
