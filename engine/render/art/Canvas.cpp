/*
 * Composes paint layers in floating point and converts the finished picture to 8-bit texels. Fills
 * and glows reach the texels one at a time through blend, so the order of painting decides what
 * covers what. The conversion leaves the canvas unchanged: it divides the alpha out, spreads
 * colour into empty texels and rounds to bytes last.
 */
#include "engine/render/art/Canvas.h"

#include <algorithm>
#include <cmath>

namespace eng::art {

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), texels_(static_cast<size_t>(width * height), Rgba{0, 0, 0, 0}) {}

void Canvas::blend(int index, Rgba c, float coverage) {
    // White at alpha 0.5 with coverage 0.5 gives a = 0.25, which over an empty texel stores 0.25
    // in all four channels.
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    Rgba& d = texels_[static_cast<size_t>(index)];
    d.r = c.r * a + d.r * (1 - a);
    d.g = c.g * a + d.g * (1 - a);
    d.b = c.b * a + d.b * (1 - a);
    d.a = a + d.a * (1 - a);
}

namespace {

constexpr float kBayer4[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};

// Truncation is the floor here: anything below zero ends up at 0 either way.
uint32_t channel(float v, float dither) {
    const int c = static_cast<int>(v * 255.0f + dither);
    return static_cast<uint32_t>(c < 0 ? 0 : (c > 255 ? 255 : c));
}

} // namespace

std::vector<uint32_t> Canvas::argb() const {
    const int n = width_ * height_;
    std::vector<Rgba> straightTexels(static_cast<size_t>(n));
    std::vector<uint8_t> knownTexels(static_cast<size_t>(n));
    Rgba* straight = straightTexels.data();
    uint8_t* known = knownTexels.data();
    const Rgba* src = texels_.data();
    for (int i = 0; i < n; ++i) {
        const Rgba& t = src[i];
        // The threshold keeps the division away from zero and near-zero alpha, where it would fail
        // or magnify rounding errors.
        known[i] = t.a > 1e-4f;
        straight[i] = known[i] ? Rgba{t.r / t.a, t.g / t.a, t.b / t.a, t.a} : Rgba{0, 0, 0, 0};
    }
    // Grow the colours outwards a few texels: enough for the filter footprint at any drawn size.
    // Texels filled in one pass are marked 2 so they only feed the next pass.
    for (uint8_t pass = 2; pass < 6; ++pass) {
        // Four passes over the eight neighbours carry colour at most four texels out; empty texels
        // beyond that stay black.
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const int i = y * width_ + x;
                if (known[i]) continue;
                float r = 0, g = 0, b = 0, count = 0;
                for (int ny = std::max(0, y - 1); ny <= std::min(height_ - 1, y + 1); ++ny)
                    for (int nx = std::max(0, x - 1); nx <= std::min(width_ - 1, x + 1); ++nx) {
                        const int j = ny * width_ + nx;
                        if (known[j] == 0 || known[j] == pass) continue;
                        r += straight[j].r;
                        g += straight[j].g;
                        b += straight[j].b;
                        count += 1;
                    }
                if (count == 0) continue;
                // The alpha stays 0, so the borrowed colour is not visible by itself.
                straight[i] = {r / count, g / count, b / count, 0};
                known[i] = pass;
            }
    }
    std::vector<uint32_t> out(static_cast<size_t>(n));
    uint32_t* dst = out.data();
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const int i = y * width_ + x;
            // The offset runs from 0.03125 to 0.96875, always below 1, so exact 0 and 1 still come
            // out as 0 and 255 while values between vary by position.
            const float dither = (kBayer4[(y & 3) * 4 + (x & 3)] + 0.5f) / 16.0f;
            const Rgba& s = straight[i];
            dst[i] = channel(s.a, dither) << 24 | channel(s.r, dither) << 16 | channel(s.g, dither) << 8 |
                     channel(s.b, dither);
        }
    return out;
}

} // namespace eng::art
