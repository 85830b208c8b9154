#pragma once
// Turns label text into textures with SDL2_ttf, and keeps them.
//
// Text is rendered white and tinted when drawn, so a label that only changes colour (or fades) is
// never rendered again. Entries are keyed by (text, pixel size, bold, outline width, line
// alignment, face); the face follows the text's language tag (see FontLocator.h); one that is not asked for
// during kKeepFrames frames is destroyed, so a label whose size pulses, or a counter that changes every
// frame, cannot grow the cache without bound. Fonts are opened lazily, one TTF_Font per (face, pixel size,
// bold, outline) in use, and closed after going unused for a while as well.
//
// Owned by the UI painter; one per SDL_Renderer, whose textures it creates. The textures belong to
// that renderer: destroying the renderer frees them, which is why the destructor only forgets them
// (the renderer may already be gone); releaseTextures() frees them while the renderer is alive.
#include "engine/ui/FontLocator.h"

#include <SDL.h>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {

struct TextKey {
    std::string_view text;
    int pixelSize = 0;
    bool bold = false;
    int outline = 0;                // outline width in pixels; 0 for the plain glyphs
    int lineAlign = 0;              // TTF_WRAPPED_ALIGN_*, used for text of several lines only
    std::string_view language = {}; // BCP-47 tag; picks the regional face, empty: the base font
};

class TextRenderer {
  public:
    struct Entry {
        SDL_Texture* texture = nullptr; // nullptr when the text could not be rendered
        int width = 0, height = 0;
        long lastUsed = 0;
    };
    static constexpr long kKeepFrames = 90;
    static constexpr int kMaxPixelSize = 512;

    // faces: nullopt draws nothing at all (the missing font has been reported by gameFont()).
    TextRenderer(SDL_Renderer* renderer, std::optional<FontFaces> faces);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool hasFont() const { return faces_.has_value(); }
    SDL_Renderer* renderer() const { return renderer_; }

    // The white texture for key, from the cache or rendered now; nullptr for empty text, with no
    // font, or when rendering failed (logged once per text). Valid until the next endFrame().
    const Entry* get(const TextKey& key);
    // Closes the frame: entries and fonts unused for long enough are freed.
    void endFrame();
    // Destroys every texture now; the renderer must still be alive.
    void releaseTextures();

    size_t cachedCount() const { return entries_.size(); }
    // How many times text was rendered (cache misses), for tests and benchmarks.
    long renderCount() const { return renders_; }

  private:
    // A TextKey with its language resolved to a face, so tags that share a face share entries.
    struct FaceKey {
        std::string_view text;
        int pixelSize, outline, lineAlign;
        bool bold;
        size_t face;
    };
    struct StoredKey {
        std::string text;
        int pixelSize, outline, lineAlign;
        bool bold;
        size_t face;
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(const FaceKey& k) const;
        size_t operator()(const StoredKey& k) const { return (*this)(view(k)); }
    };
    struct Equal {
        using is_transparent = void;
        template <class A, class B> bool operator()(const A& a, const B& b) const {
            return same(view(a), view(b));
        }
    };
    static FaceKey view(const FaceKey& k) { return k; }
    static FaceKey view(const StoredKey& k) {
        return {k.text, k.pixelSize, k.outline, k.lineAlign, k.bold, k.face};
    }
    static bool same(const FaceKey& a, const FaceKey& b);

    struct Font {
        TTF_Font* font = nullptr;
        long lastUsed = 0;
    };
    TTF_Font* font(size_t face, int pixelSize, bool bold, int outline);
    Entry render(const FaceKey& key);

    SDL_Renderer* renderer_;
    std::optional<FontFaces> faces_;
    bool ttfStarted_ = false;
    std::unordered_map<StoredKey, Entry, Hash, Equal> entries_;
    std::unordered_map<uint64_t, Font> fonts_;
    long frame_ = 0;
    long renders_ = 0;
};

} // namespace eng
