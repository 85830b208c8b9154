/*
 * Turns the world's sprite and line components into SDL draw calls. A draw first stores the
 * frame's projection, clip bounds and output height in members, because placing sprites and
 * drawing lines read them, then gathers and sorts the items and walks them once. A sprite is
 * reduced to a screen rectangle with tint, rotation and flips, and is then copied on its own or
 * appended to the pending batch; a line is drawn at once. The pending batch has to go out before
 * anything else is drawn and again at the end, or sprites would land out of order or wait for a
 * later frame.
 */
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
// The gap as a share of the dash before it: a 20-pixel dash is followed by 13 pixels of gap, so
// the pattern repeats every 33.
constexpr float kGapShare = 0.65f;
// A line thinner than a pixel would vanish in places as it crosses the pixel grid.
constexpr float kMinLinePixels = 1;

} // namespace

template <class T> void WorldPass::collectOf(const World& world, bool line) {
    for (T* c : world.componentsOf<T>()) {
        if (!c->isActiveAndEnabled()) continue;
        const auto& siblings = c->gameObject().components();
        // The component's index among its siblings, found by a linear search; it is the last sort
        // key.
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
    // std::sort keeps no order among equal items, so the keys must tell any two apart. Two
    // components on one object share a serial and may share an order, but their slots differ;
    // without the slot they could swap places between frames.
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
        if (item.line) {
            flushBatch(renderer);
            drawLine(renderer, static_cast<const LineRenderer&>(*item.component));
            continue;
        }
        const Placed placed = place(static_cast<const SpriteRenderer&>(*item.component), sprites);
        // A sprite that cannot show is passed over without a flush, so neighbours with one texture
        // still share a batch.
        if (!placed.texture) continue;
        if (batching_)
            batchSprite(renderer, placed);
        else
            copySprite(renderer, placed);
    }
    flushBatch(renderer);
}

WorldPass::Placed WorldPass::place(const SpriteRenderer& sprite, SpriteLibrary& sprites) const {
    const Uint8 alpha = colourByte(sprite.color.a);
    // The alpha is tested as the byte SDL will get, so a tiny value that converts to 0 is skipped
    // too.
    if (alpha == 0 || sprite.sprite.empty()) return {};
    const Transform& t = sprite.transform();
    const Vec3 scale = t.lossyScale();
    const float ppu = projection_.pixelsPerUnit;
    // A negative scale mirrors the sprite, so the size takes the absolute value and the sign goes
    // to the flip flags below.
    const float w = std::abs(sprite.size.x * scale.x) * ppu;
    const float h = std::abs(sprite.size.y * scale.y) * ppu;
    // Written as a negated test so that a NaN size is rejected along with zero.
    if (!(w > 0 && h > 0)) return {};
    const Vec2 centre = projection_.toScreen(t.position().xy());
    const float x = centre.x, y = outputHeight_ - centre.y;
    // Half the sum of the sides bounds the half-diagonal, so this keeps anything that may show.
    const float reach = (w + h) * 0.5f;
    // The test ignores rotation: a 60 by 80 sprite has a reach of 70 against a half-diagonal of
    // 50, so no angle can bring a culled one into view.
    if (x + reach < bounds_.x || x - reach > bounds_.x + bounds_.w || y + reach < bounds_.y ||
        y - reach > bounds_.y + bounds_.h)
        return {};
    Placed placed;
    // Asked for only after the culling, so a hidden sprite costs no lookup.
    placed.texture = sprites.texture(sprite.sprite);
    placed.dst = {x - w * 0.5f, y - h * 0.5f, w, h};
    placed.rotation = t.rotation();
    placed.flipX = scale.x < 0;
    placed.flipY = scale.y < 0;
    placed.tint = {colourByte(sprite.color.r), colourByte(sprite.color.g), colourByte(sprite.color.b), alpha};
    return placed;
}

void WorldPass::copySprite(SDL_Renderer* renderer, const Placed& s) {
    // Colour and alpha mods stay on the texture after the copy, so they are set for each sprite,
    // even a white one.
    SDL_SetTextureColorMod(s.texture, s.tint.r, s.tint.g, s.tint.b);
    SDL_SetTextureAlphaMod(s.texture, s.tint.a);
    const int flip = (s.flipX ? SDL_FLIP_HORIZONTAL : 0) | (s.flipY ? SDL_FLIP_VERTICAL : 0);
    // The software renderer rotates through a scratch surface; most sprites need no rotation.
    drawcalls::add();
    // SDL turns clockwise, about the rectangle's centre when no pivot is given, hence the negated
    // angle.
    if (s.rotation == 0 && flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(renderer, s.texture, nullptr, &s.dst);
    else
        SDL_RenderCopyExF(renderer, s.texture, nullptr, &s.dst, -static_cast<double>(s.rotation), nullptr,
                          static_cast<SDL_RendererFlip>(flip));
}

void WorldPass::batchSprite(SDL_Renderer* renderer, const Placed& s) {
    // After a flush batchTexture_ is null, so the first sprite of a run enters here as well; the
    // flush then finds no vertices and returns at once.
    if (s.texture != batchTexture_) {
        flushBatch(renderer);
        batchTexture_ = s.texture;
    }
    const float cx = s.dst.x + s.dst.w * 0.5f, cy = s.dst.y + s.dst.h * 0.5f;
    const float hw = s.dst.w * 0.5f, hh = s.dst.h * 0.5f;
    // The screen's y runs down, so a counter-clockwise turn in the world is clockwise here.
    float sine = 0, cosine = 1;
    if (s.rotation != 0) {
        // At 90 degrees sine is -1 and cosine about 0, so the offset (hw, 0) turns into (0, -hw),
        // which is up on screen.
        const float radians = -s.rotation * (3.14159265358979f / 180.0f);
        sine = std::sin(radians);
        cosine = std::cos(radians);
    }
    const float u0 = s.flipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
    const float v0 = s.flipY ? 1.0f : 0.0f, v1 = 1.0f - v0;
    struct Corner {
        float dx, dy, u, v;
    };
    const Corner corners[4] = {{-hw, -hh, u0, v0}, {hw, -hh, u1, v0}, {hw, hh, u1, v1}, {-hw, hh, u0, v1}};
    // Indices count from the start of the whole batch: the second sprite has base 4 and adds 4, 5,
    // 6, 4, 6, 7.
    const int base = static_cast<int>(batchVertices_.size());
    for (const Corner& c : corners)
        batchVertices_.push_back(
            {{cx + cosine * c.dx - sine * c.dy, cy + sine * c.dx + cosine * c.dy}, s.tint, {c.u, c.v}});
    for (int k : {0, 1, 2, 0, 2, 3})
        batchIndices_.push_back(base + k);
}

void WorldPass::flushBatch(SDL_Renderer* renderer) {
    if (batchVertices_.empty()) return;
    // The tint rides in the vertex colours; a colour mod left on the texture by another drawer
    // would tint it twice where SDL applies both.
    SDL_SetTextureColorMod(batchTexture_, 255, 255, 255);
    SDL_SetTextureAlphaMod(batchTexture_, 255);
    drawcalls::add();
    SDL_RenderGeometry(renderer, batchTexture_, batchVertices_.data(),
                       static_cast<int>(batchVertices_.size()), batchIndices_.data(),
                       static_cast<int>(batchIndices_.size()));
    batchVertices_.clear();
    batchIndices_.clear();
    batchTexture_ = nullptr;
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
    // A line without length has no direction, and the next step divides by the length.
    if (!(length > 0)) return;
    const Vec2 dir = along * (1.0f / length);
    const float width = std::max(line.width * projection_.pixelsPerUnit, kMinLinePixels);
    // The direction turned by a quarter and scaled to half the width, so adding and subtracting it
    // gives the two long edges.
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
        // At 100 pixels per unit a dash is 18 pixels, but a 10-pixel-wide line raises it to 30 and
        // the period to 49.5. A length of 100 then gives dashes at 0 to 30, 49.5 to 79.5 and a
        // last one cut to 99 to 100. The width is at least one pixel, so the period is never zero
        // and the loop ends.
        const float dash = std::max(kDashLength * projection_.pixelsPerUnit, width * 3);
        const float period = dash * (1 + kGapShare);
        for (float from = 0; from < length; from += period)
            quad(from, std::min(from + dash, length));
    }
    // Geometry without a texture blends by the renderer's draw mode, so without this the line's
    // alpha might have no effect.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    drawcalls::add();
    SDL_RenderGeometry(renderer, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

} // namespace eng
