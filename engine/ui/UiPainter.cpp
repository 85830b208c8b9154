#include "engine/ui/UiPainter.h"
#include "engine/render/DrawCalls.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Viewport.h"
#include "engine/ui/FontLocator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RoundedRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRenderer.h"
#include "engine/ui/UiRect.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>

namespace eng {
namespace {
Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
SDL_Color toSdl(Color c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// Where the text's box sits inside the label, per alignment: column 0 left, 1 centre, 2 right;
// row 0 upper, 1 middle, 2 lower.
struct Placement {
    int column, row;
};
Placement placement(TextAlign a) {
    const int i = static_cast<int>(a);
    return {i % 3, i / 3};
}
constexpr int kLineAlign[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};

// An outline about a sixteenth of the glyph height reads well over the playfield at every size.
int outlineWidth(int pixelSize) {
    return std::max(1, static_cast<int>(std::lround(pixelSize / 16.0)));
}

// The entry of key at the largest size, up to key.pixelSize, whose text fits box; a side of 0 or
// less does not bound. Glyph metrics do not scale exactly with the size, so the guess is checked.
const TextRenderer::Entry* fitted(TextRenderer& cache, TextKey& key, Vec2 box) {
    const float boxW = box.x > 0 ? box.x : INFINITY, boxH = box.y > 0 ? box.y : INFINITY;
    const TextRenderer::Entry* e = cache.get(key);
    while (e && key.pixelSize > 1 &&
           (static_cast<float>(e->width) > boxW || static_cast<float>(e->height) > boxH)) {
        const float shrink =
            std::min(boxW / static_cast<float>(e->width), boxH / static_cast<float>(e->height));
        const int guess = static_cast<int>(std::floor(static_cast<float>(key.pixelSize) * shrink));
        key.pixelSize = std::clamp(guess, 1, key.pixelSize - 1);
        e = cache.get(key);
    }
    return e;
}

void copyTinted(SDL_Renderer* r, SDL_Texture* texture, SDL_Color tint, const SDL_FRect& dst, float angle,
                SDL_FPoint pivot) {
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    drawcalls::add();
    SDL_RenderCopyExF(r, texture, nullptr, &dst, angle, &pivot, SDL_FLIP_NONE);
    // Sprite textures are shared with the world's sprites; leave them as found.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}
} // namespace

UiPainter::UiPainter() = default;
UiPainter::~UiPainter() = default;

void UiPainter::releaseTextures() {
    if (text_) text_->releaseTextures();
    text_.reset();
}

void UiPainter::draw(SDL_Renderer* renderer, SpriteLibrary* sprites, const Viewport& viewport,
                     const std::vector<Graphic*>& graphics) {
    if (!renderer) return;
    // A different renderer means the old one's textures are gone with it (or belong to it): forget them.
    if (text_ && text_->renderer() != renderer) text_.reset();
    if (!text_) text_ = std::make_unique<TextRenderer>(renderer, gameFaces());

    SDL_BlendMode previous = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &previous);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    const float windowHeight = static_cast<float>(viewport.windowHeight());
    for (const Graphic* g : graphics) {
        if (const auto* image = dynamic_cast<const Image*>(g))
            drawImage(renderer, sprites, *image, windowHeight);
        else if (const auto* text = dynamic_cast<const Text*>(g))
            drawText(renderer, *text, windowHeight);
    }
    SDL_SetRenderDrawBlendMode(renderer, previous);
    text_->endFrame();
}

void UiPainter::drawImage(SDL_Renderer* r, SpriteLibrary* sprites, const Image& image, float windowHeight) {
    const SDL_Color tint = toSdl(image.color);
    if (tint.a == 0) return;
    const UiRect rect = UiRect::of(image);
    if (image.sprite.empty()) {
        const Vec3 s = image.transform().lossyScale();
        const float radius = image.cornerRadius * std::min(std::fabs(s.x), std::fabs(s.y));
        fillRoundedRect(r, rect, radius, tint, windowHeight);
        return;
    }
    SDL_Texture* texture = sprites ? sprites->texture(image.sprite) : nullptr;
    if (!texture) return;
    const SDL_FPoint topLeft =
        eng::toSdl(rect.center + Vec2{-rect.size.x * 0.5f, rect.size.y * 0.5f}, windowHeight);
    const SDL_FRect dst{topLeft.x, topLeft.y, rect.size.x, rect.size.y};
    copyTinted(r, texture, tint, dst, -rect.rotation, {rect.size.x * 0.5f, rect.size.y * 0.5f});
}

void UiPainter::drawText(SDL_Renderer* r, const Text& label, float windowHeight) {
    const SDL_Color tint = toSdl(label.color);
    if (label.text.empty() || label.fontSize <= 0 || !text_->hasFont()) return;
    const UiRect rect = UiRect::of(label);
    const float scale = std::fabs(label.transform().lossyScale().y);
    const int pixelSize = static_cast<int>(std::lround(static_cast<float>(label.fontSize) * scale));
    if (pixelSize <= 0) return;
    const Placement at = placement(label.alignment);
    TextKey key{label.text, pixelSize, label.bold, 0, kLineAlign[at.column], label.language};
    const TextRenderer::Entry* fill = fitted(*text_, key, rect.size);
    if (!fill) return;

    // The text's box, unturned, relative to the label's centre (y up): its left edge and top edge.
    const float hw = rect.size.x * 0.5f, hh = rect.size.y * 0.5f;
    const float w = static_cast<float>(fill->width), h = static_cast<float>(fill->height);
    const float left[] = {-hw, -w * 0.5f, hw - w};
    const float top[] = {hh, h * 0.5f, -hh + h};
    const SDL_FPoint centre = eng::toSdl(rect.center, windowHeight);
    // Whole pixels keep unturned glyphs as crisp as they were rendered.
    const float x = std::round(centre.x + left[at.column]);
    const float y = std::round(centre.y - top[at.row]);
    const float angle = -rect.rotation;

    // The outline fades with the label.
    const SDL_Color outlineTint =
        toSdl({label.outline.r, label.outline.g, label.outline.b, label.outline.a * label.color.a});
    if (outlineTint.a > 0) {
        key.outline = outlineWidth(key.pixelSize);
        if (const TextRenderer::Entry* ring = text_->get(key)) {
            const float o = static_cast<float>(key.outline);
            const SDL_FRect dst{x - o, y - o, static_cast<float>(ring->width),
                                static_cast<float>(ring->height)};
            copyTinted(r, ring->texture, outlineTint, dst, angle, {centre.x - dst.x, centre.y - dst.y});
        }
    }
    if (tint.a == 0) return;
    const SDL_FRect dst{x, y, w, h};
    copyTinted(r, fill->texture, tint, dst, angle, {centre.x - x, centre.y - y});
}

} // namespace eng
