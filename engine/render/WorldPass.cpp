#include "engine/render/WorldPass.h"
#include "engine/render/DrawCalls.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ColorBytes.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Dashes of a dashed line, in world units: long enough to read as a guide at phone size, and never
// shorter than a few line widths so thick dashes stay dashes rather than dots.
constexpr float kDashLength = 0.18f;
constexpr float kGapShare = 0.65f;
// A line thinner than a pixel would vanish in places as it crosses the pixel grid.
constexpr float kMinLinePixels = 1;

} // namespace

template <class T> void WorldPass::collectOf(const World& world, bool line) {
    for (T* c : world.componentsOf<T>()) {
        if (!c->isActiveAndEnabled()) continue;
        const auto& siblings = c->gameObject().components();
        unsigned slot = 0;
        while (slot < siblings.size() && siblings[slot].get() != c)
            ++slot;
        items_.push_back({c->sortingOrder, c->gameObject().serial(), slot, c, line});
    }
}

void WorldPass::collect(const World& world) {
    items_.clear();
    collectOf<SpriteRenderer>(world, false);
    collectOf<LineRenderer>(world, true);
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.serial != b.serial) return a.serial < b.serial;
        return a.slot < b.slot;
    });
}

void WorldPass::draw(SDL_Renderer* renderer, const World& world, const Camera& camera, SpriteLibrary& sprites,
                     const SDL_Rect& clip, int outputHeight) {
    projection_ = camera.projection();
    bounds_ = {static_cast<float>(clip.x), static_cast<float>(clip.y), static_cast<float>(clip.w),
               static_cast<float>(clip.h)};
    outputHeight_ = static_cast<float>(outputHeight);
    collect(world);
    for (const Item& item : items_) {
        if (item.line)
            drawLine(renderer, static_cast<const LineRenderer&>(*item.component));
        else
            drawSprite(renderer, static_cast<const SpriteRenderer&>(*item.component), sprites);
    }
}

void WorldPass::drawSprite(SDL_Renderer* renderer, const SpriteRenderer& sprite, SpriteLibrary& sprites) {
    const Uint8 alpha = colourByte(sprite.color.a);
    if (alpha == 0 || sprite.sprite.empty()) return;
    const Transform& t = sprite.transform();
    const Vec3 scale = t.lossyScale();
    const float ppu = projection_.pixelsPerUnit;
    const float w = std::abs(sprite.size.x * scale.x) * ppu;
    const float h = std::abs(sprite.size.y * scale.y) * ppu;
    if (!(w > 0 && h > 0)) return;
    const Vec2 centre = projection_.toScreen(t.position().xy());
    const float x = centre.x, y = outputHeight_ - centre.y;
    // Half the sum of the sides bounds the half-diagonal, so this keeps anything that may show.
    const float reach = (w + h) * 0.5f;
    if (x + reach < bounds_.x || x - reach > bounds_.x + bounds_.w || y + reach < bounds_.y ||
        y - reach > bounds_.y + bounds_.h)
        return;
    SDL_Texture* texture = sprites.texture(sprite.sprite);
    if (!texture) return;

    SDL_SetTextureColorMod(texture, colourByte(sprite.color.r), colourByte(sprite.color.g),
                           colourByte(sprite.color.b));
    SDL_SetTextureAlphaMod(texture, alpha);
    const SDL_FRect dst{x - w * 0.5f, y - h * 0.5f, w, h};
    const int flip = (scale.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (scale.y < 0 ? SDL_FLIP_VERTICAL : 0);
    const float rotation = t.rotation();
    // The software renderer rotates through a scratch surface; most sprites need no rotation.
    drawcalls::add();
    if (rotation == 0 && flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(renderer, texture, nullptr, &dst);
    else
        SDL_RenderCopyExF(renderer, texture, nullptr, &dst, -static_cast<double>(rotation), nullptr,
                          static_cast<SDL_RendererFlip>(flip));
}

void WorldPass::drawLine(SDL_Renderer* renderer, const LineRenderer& line) {
    const SDL_Color colour{colourByte(line.color.r), colourByte(line.color.g), colourByte(line.color.b),
                           colourByte(line.color.a)};
    if (colour.a == 0) return;
    Vec2 ends[2];
    for (int i = 0; i < 2; ++i) {
        const Vec2 p = line.points[static_cast<size_t>(i)].xy();
        const Vec2 world = line.useWorldSpace ? p : line.transform().transformPoint(p);
        const Vec2 screen = projection_.toScreen(world);
        ends[i] = {screen.x, outputHeight_ - screen.y};
    }
    const Vec2 along = ends[1] - ends[0];
    const float length = along.length();
    if (!(length > 0)) return;
    const Vec2 dir = along * (1.0f / length);
    const float width = std::max(line.width * projection_.pixelsPerUnit, kMinLinePixels);
    const Vec2 side = Vec2{-dir.y, dir.x} * (width * 0.5f);

    vertices_.clear();
    indices_.clear();
    auto quad = [&](float from, float to) {
        const Vec2 a = ends[0] + dir * from, b = ends[0] + dir * to;
        const int base = static_cast<int>(vertices_.size());
        for (Vec2 p : {a + side, b + side, b - side, a - side})
            vertices_.push_back({{p.x, p.y}, colour, {0, 0}});
        for (int k : {0, 1, 2, 0, 2, 3})
            indices_.push_back(base + k);
    };
    if (!line.dashed) {
        quad(0, length);
    } else {
        const float dash = std::max(kDashLength * projection_.pixelsPerUnit, width * 3);
        const float period = dash * (1 + kGapShare);
        for (float from = 0; from < length; from += period)
            quad(from, std::min(from + dash, length));
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    drawcalls::add();
    SDL_RenderGeometry(renderer, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

} // namespace eng
