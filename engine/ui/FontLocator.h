#pragma once
// Finds the one font the game's text is drawn with: it must cover Latin, traditional Chinese and
// Japanese, because the game ships labels in all three.
//
// Order of search: the TANK_FONT environment variable (a font file; TANK_FONT_INDEX picks the face
// of a collection), then the platform's fonts (SystemFonts.h: fontconfig's best sans-serif match for
// zh-tw and for ja, then any installed font that covers the sample characters; in the browser, the
// fonts the page embeds), then the usual Debian paths. A candidate
// counts only when SDL2_ttf opens it and reports a glyph for every sample character (missing glyphs
// would draw as boxes). Fontconfig's answer depends on which fonts are installed, which is why the
// coverage is checked rather than trusted.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace eng {

// Characters every candidate font must have.
inline constexpr std::string_view kFontCoverageSample = "開火砲彈日本語のA";

struct FontChoice {
    std::filesystem::path path;
    long index = 0;     // face within a .ttc collection
    std::string origin; // how it was found, for the log
};

// Searches now. On failure, returns nullopt and sets tried (when given) to one line saying what was
// tried and why each candidate failed. Initialises SDL2_ttf for the duration of the search.
std::optional<FontChoice> findFont(std::string* tried = nullptr);

// The game's font, searched for once per process; the first call logs the result (the font used,
// or what was tried and how to fix it).
const std::optional<FontChoice>& gameFont();

// The code points of text that font has no glyph for (empty: it covers all of them).
std::u32string missingGlyphs(TTF_Font* font, std::string_view utf8);

} // namespace eng
