#pragma once
// A floating-point picture that sprite art is painted into before it becomes a texture.
//
// Shapes are signed-distance functions of the texel centre (see Sdf.h); the distance itself gives
// each edge its anti-aliasing, so curves and diagonals come out smooth at any size without
// supersampling. Paint is a colour or a function of the point (gradients, shading). Colours are
// straight alpha; the canvas keeps premultiplied values so that layers compose correctly.
#include "engine/core/Math.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace eng::art {

struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
};
// 0xRRGGBB and an alpha.
constexpr Rgba hex(uint32_t rgb, float a = 1) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, a};
}
constexpr Rgba grey(float v, float a = 1) {
    return {v, v, v, a};
}
constexpr Rgba mix(Rgba x, Rgba y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

class Canvas {
  public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    float w() const { return static_cast<float>(width_); }
    float h() const { return static_cast<float>(height_); }
    Vec2 centre() const { return {w() * 0.5f, h() * 0.5f}; }

    // Paints over what is there wherever shape(p) < 0. soft is the width of the edge in pixels:
    // 1 is a crisp anti-aliased edge, more blurs it (soft shadows, puffs).
    template <class Shape, class Paint> void fill(Shape&& shape, Paint&& paint, float soft = 1) {
        each(shape, std::max(soft, 1.0f) * 0.5f, [&](Vec2 p, int i) {
            const float d = shape(p);
            const float coverage = soft <= 1 ? clampCoverage(0.5f - d / soft) : smoothCoverage(d, soft);
            if (coverage > 0) blend(i, colourAt(paint, p), coverage);
        });
    }

    // Full strength inside the shape, fading to nothing over radius pixels outside it.
    template <class Shape, class Paint> void glow(Shape&& shape, Paint&& paint, float radius) {
        each(shape, radius, [&](Vec2 p, int i) {
            const float d = shape(p);
            float t = d <= 0 ? 1.0f : 1.0f - d / radius;
            if (t <= 0) return;
            blend(i, colourAt(paint, p), t * t);
        });
    }

    // Straight-alpha ARGB8888 texels. Fully transparent texels take their neighbours' colour so
    // that linear filtering never pulls a dark fringe into an edge; a fixed dither hides banding.
    std::vector<uint32_t> argb() const;

  private:
    // Visits the texels the shape may touch: those within reach of its edge or inside it. A tile
    // whose centre is farther from the shape than reach plus the tile's half-diagonal is skipped,
    // which is safe because a distance never changes faster than the point moves.
    template <class Shape, class F> void each(Shape& shape, float reach, F&& f) {
        constexpr int kTile = 8;
        constexpr float kHalfDiagonal = kTile * 0.5f * 1.4143f;
        for (int ty = 0; ty < height_; ty += kTile)
            for (int tx = 0; tx < width_; tx += kTile) {
                const int x1 = std::min(tx + kTile, width_), y1 = std::min(ty + kTile, height_);
                const Vec2 mid{static_cast<float>(tx + x1) * 0.5f, static_cast<float>(ty + y1) * 0.5f};
                if (shape(mid) > reach + kHalfDiagonal) continue;
                for (int y = ty; y < y1; ++y)
                    for (int x = tx; x < x1; ++x)
                        f(Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}, y * width_ + x);
            }
    }
    template <class Paint> static Rgba colourAt(Paint& paint, Vec2 p) {
        if constexpr (std::is_invocable_v<Paint&, Vec2>)
            return paint(p);
        else
            return paint;
    }
    static float clampCoverage(float c) { return c < 0 ? 0 : (c > 1 ? 1 : c); }
    static float smoothCoverage(float d, float soft) {
        const float t = clampCoverage(0.5f - d / soft);
        return t * t * (3 - 2 * t);
    }
    void blend(int index, Rgba colour, float coverage);

    int width_, height_;
    std::vector<Rgba> texels_; // premultiplied
};

} // namespace eng::art
