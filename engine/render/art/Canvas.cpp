#include "engine/render/art/Canvas.h"

#include <algorithm>
#include <cmath>

namespace eng::art {

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), texels_(static_cast<size_t>(width * height), Rgba{0, 0, 0, 0}) {}

void Canvas::blend(int index, Rgba c, float coverage) {
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    Rgba& d = texels_[static_cast<size_t>(index)];
    d.r = c.r * a + d.r * (1 - a);
    d.g = c.g * a + d.g * (1 - a);
    d.b = c.b * a + d.b * (1 - a);
    d.a = a + d.a * (1 - a);
}

namespace {

constexpr float kBayer4[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};

uint32_t channel(float v, float dither) {
    return static_cast<uint32_t>(std::clamp(std::floor(v * 255.0f + dither), 0.0f, 255.0f));
}

} // namespace

std::vector<uint32_t> Canvas::argb() const {
    const size_t n = texels_.size();
    std::vector<Rgba> straight(n);
    std::vector<bool> known(n);
    for (size_t i = 0; i < n; ++i) {
        const Rgba& t = texels_[i];
        known[i] = t.a > 1e-4f;
        straight[i] = known[i] ? Rgba{t.r / t.a, t.g / t.a, t.b / t.a, t.a} : Rgba{0, 0, 0, 0};
    }
    // Grow the colours outwards a few texels: enough for the filter footprint at any drawn size.
    for (int pass = 0; pass < 4; ++pass) {
        std::vector<bool> next = known;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const size_t i = static_cast<size_t>(y * width_ + x);
                if (known[i]) continue;
                float r = 0, g = 0, b = 0;
                int count = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                        const size_t j = static_cast<size_t>(ny * width_ + nx);
                        if (!known[j]) continue;
                        r += straight[j].r;
                        g += straight[j].g;
                        b += straight[j].b;
                        ++count;
                    }
                if (count == 0) continue;
                straight[i] = {r / static_cast<float>(count), g / static_cast<float>(count),
                               b / static_cast<float>(count), 0};
                next[i] = true;
            }
        known = std::move(next);
    }
    std::vector<uint32_t> out(n);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const size_t i = static_cast<size_t>(y * width_ + x);
            const float dither = (kBayer4[(y & 3) * 4 + (x & 3)] + 0.5f) / 16.0f;
            const Rgba& s = straight[i];
            out[i] = channel(s.a, dither) << 24 | channel(s.r, dither) << 16 | channel(s.g, dither) << 8 |
                     channel(s.b, dither);
        }
    return out;
}

} // namespace eng::art
