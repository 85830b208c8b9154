/*
 * Serves label textures from two caches, one of rendered texts and one of open fonts. get()
 * resolves the language to a face and looks the text up; on a miss render() draws it with a font
 * from font(). Both caches stamp what they hand out with frame_, which advances only in
 * endFrame(), where entries left unused too long are freed. A caller therefore asks for each
 * visible text every frame and then ends the frame.
 */
#include "engine/ui/TextRenderer.h"

#include "engine/core/Log.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <fmt/format.h>
#include <functional>

namespace eng {
namespace {
// Fonts are cheap to keep and cost a file open to get back, so they outlive the texts made with them.
constexpr long kKeepFontFrames = TextRenderer::kKeepFrames * 4;

// Packs bold into bit 0, outline from bit 1, size from bit 32 and face from bit 48. Face 1 at 32
// px, bold, outline 2 gives 1, 32 and a low part of 5. Size must stay below 65536 and outline must
// not be negative, or the fields overlap.
uint64_t fontKey(size_t face, int pixelSize, bool bold, int outline) {
    return (static_cast<uint64_t>(face) << 48) | (static_cast<uint64_t>(pixelSize) << 32) |
           (static_cast<uint64_t>(outline) << 1) | (bold ? 1u : 0u);
}
} // namespace

size_t TextRenderer::Hash::operator()(const FaceKey& k) const {
    size_t h = std::hash<std::string_view>{}(k.text);
    for (int v : {k.pixelSize, k.outline, k.lineAlign, k.bold ? 1 : 0, static_cast<int>(k.face)})
        h ^= std::hash<int>{}(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

// A field that changes the rendered pixels has to be compared here, or get() would return another
// text's texture.
bool TextRenderer::same(const FaceKey& a, const FaceKey& b) {
    return a.text == b.text && a.pixelSize == b.pixelSize && a.bold == b.bold && a.outline == b.outline &&
           a.lineAlign == b.lineAlign && a.face == b.face;
}

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::optional<FontFaces> faces)
    : renderer_(renderer), faces_(std::move(faces)) {
    if (!faces_) return;
    ttfStarted_ = TTF_Init() == 0;
    if (!ttfStarted_) {
        log::error(fmt::format("SDL2_ttf could not start ({}); no text will be drawn", TTF_GetError()));
        // Without faces get() returns before it reaches SDL2_ttf, the same state as having no
        // font.
        faces_.reset();
    }
}

TextRenderer::~TextRenderer() {
    // Fonts have to be closed while SDL2_ttf is still running, so this comes before TTF_Quit.
    for (auto& [key, f] : fonts_)
        TTF_CloseFont(f.font);
    if (ttfStarted_) TTF_Quit();
}

void TextRenderer::releaseTextures() {
    for (auto& [key, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    entries_.clear();
}

TTF_Font* TextRenderer::font(size_t face, int pixelSize, bool bold, int outline) {
    auto [it, fresh] = fonts_.try_emplace(fontKey(face, pixelSize, bold, outline));
    it->second.lastUsed = frame_;
    if (!fresh) return it->second.font;
    const FontChoice& choice = faces_->face(face);
    // A real bold weight draws CJK strokes apart; thickening the regular one runs them together.
    const bool boldWeight = bold && !choice.boldPath.empty();
    const std::filesystem::path& file = boldWeight ? choice.boldPath : choice.path;
    TTF_Font* f = TTF_OpenFontIndex(file.c_str(), pixelSize, choice.index);
    if (!f) {
        log::error(fmt::format("cannot open the text font {} face {} at {} px: {}", file.string(),
                               choice.index, pixelSize, TTF_GetError()));
        // Drops the slot made above, so fonts_ holds only open fonts: the destructor and
        // endFrame() close them unchecked, and a later call tries the file again.
        fonts_.erase(it);
        return nullptr;
    }
    // Style and outline stay set on the font, which is why both are part of its key.
    if (bold && !boldWeight) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    if (outline > 0) TTF_SetFontOutline(f, outline);
    it->second.font = f;
    return f;
}

TextRenderer::Entry TextRenderer::render(const FaceKey& key) {
    ++renders_;
    Entry e;
    TTF_Font* f = font(key.face, key.pixelSize, key.bold, key.outline);
    if (!f) return e;
    const std::string text(key.text);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = nullptr;
    if (text.find('\n') != std::string::npos) {
        // Alignment is also state of the font, but not part of its key, so it is set before each
        // wrapped render. The wrap width of 0 below breaks lines only at "\n".
        TTF_SetFontWrappedAlign(f, key.lineAlign);
        surface = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, 0);
    } else {
        surface = TTF_RenderUTF8_Blended(f, text.c_str(), white);
    }
    if (!surface) {
        // Kept as an empty entry, so a text that cannot be drawn is reported once, not every frame.
        log::error(
            fmt::format("cannot render the text \"{}\" at {} px: {}", text, key.pixelSize, TTF_GetError()));
        return e;
    }
    e.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (e.texture) {
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        e.width = surface->w;
        e.height = surface->h;
    } else {
        log::error(fmt::format("cannot upload the text \"{}\": {}", text, SDL_GetError()));
    }
    SDL_FreeSurface(surface);
    return e;
}

const TextRenderer::Entry* TextRenderer::get(const TextKey& key) {
    if (!faces_ || key.text.empty() || key.pixelSize <= 0) return nullptr;
    // The size is capped before the lookup, so requests for 600 and 900 px share one 512 px entry.
    FaceKey k{key.text,    std::min(key.pixelSize, kMaxPixelSize),
              key.outline, key.lineAlign,
              key.bold,    faces_->faceOf(key.language)};
    // Alignment has no effect on a single line; clearing it lets labels that differ only in that
    // share a texture.
    if (k.text.find('\n') == std::string_view::npos) k.lineAlign = 0;
    auto it = entries_.find(k);
    if (it == entries_.end())
        it = entries_
                 .emplace(StoredKey{std::string(k.text), k.pixelSize, k.outline, k.lineAlign, k.bold, k.face},
                          render(k))
                 .first;
    it->second.lastUsed = frame_;
    // The map keeps its elements in place when it grows, so later calls in the same frame leave
    // this pointer valid.
    return it->second.texture ? &it->second : nullptr;
}

void TextRenderer::endFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // An entry last used in frame 10 survives while frame_ is at most 100 and goes when it
        // reaches 101.
        if (frame_ - it->second.lastUsed <= kKeepFrames) {
            ++it;
            continue;
        }
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = entries_.erase(it);
    }
    // A font is stamped only when a text is rendered, so it can be closed while textures made with
    // it are still in use; they do not depend on it.
    for (auto it = fonts_.begin(); it != fonts_.end();) {
        if (frame_ - it->second.lastUsed <= kKeepFontFrames) {
            ++it;
            continue;
        }
        TTF_CloseFont(it->second.font);
        it = fonts_.erase(it);
    }
}

} // namespace eng
