#pragma once
// Finds the fonts the game's text is drawn with. The base font must cover Latin, traditional
// Chinese and Japanese, because the game ships labels in all three. Han characters that the
// languages share are written differently in each region, so a text that names its language (a
// BCP-47 tag such as "ja" or "zh-TW") is drawn with that region's face of a CJK collection when
// one is installed, and with the base font otherwise.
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
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace eng {

// Characters every candidate font must have.
inline constexpr std::string_view kFontCoverageSample = "開火砲彈日本語のA";

struct FontChoice {
    std::filesystem::path path;
    long index = 0;     // face within a .ttc collection
    std::string origin; // how it was found, for the log
    // The same face's bold weight, at the same index of its own file; empty when there is none and
    // bold text is thickened from the regular face instead.
    std::filesystem::path boldPath = {};
};

// One face of a collection per language: the forms that language's readers expect.
struct RegionalFace {
    std::string_view language; // BCP-47 tag, compared without regard to case
    std::string_view family;   // the face's family name, checked before the face is used
    long index;
};
inline constexpr std::string_view kRegionalCollection =
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
inline constexpr RegionalFace kRegionalFaces[] = {
    {"ja", "Noto Sans CJK JP", 0},    {"ko", "Noto Sans CJK KR", 1},    {"zh-CN", "Noto Sans CJK SC", 2},
    {"zh-TW", "Noto Sans CJK TC", 3}, {"zh-HK", "Noto Sans CJK HK", 4},
};

// Where one regional face is kept: a face of a collection, or a file of its own.
struct RegionalFile {
    RegionalFace face;
    std::filesystem::path path;
};

// The base font and the regional faces that could be opened.
struct FontFaces {
    FontChoice base;
    std::vector<std::pair<std::string, FontChoice>> regional; // language tag -> face

    // 0 for the base font, i + 1 for regional face i: the face that draws text of language tag.
    size_t faceOf(std::string_view language) const;
    const FontChoice& face(size_t which) const { return which == 0 ? base : regional[which - 1].second; }
};

// The regional faces among files that open, carry the expected family and cover the sample; a
// missing file gives none.
std::vector<std::pair<std::string, FontChoice>> regionalFaces(const std::vector<RegionalFile>& files);
// Every face of kRegionalFaces, as collection holds them.
std::vector<std::pair<std::string, FontChoice>> regionalFaces(const std::filesystem::path& collection);

// Searches now. On failure, returns nullopt and sets tried (when given) to one line saying what was
// tried and why each candidate failed. Initialises SDL2_ttf for the duration of the search.
std::optional<FontChoice> findFont(std::string* tried = nullptr);

// The game's font, searched for once per process; the first call logs the result (the font used,
// or what was tried and how to fix it).
const std::optional<FontChoice>& gameFont();

// The game's faces: gameFont() and, unless TANK_FONT pins every text to one font, the regional faces
// the platform keeps (SystemFonts.h). The first call logs them, or that there are none.
const std::optional<FontFaces>& gameFaces();

// The code points of text that font has no glyph for (empty: it covers all of them).
std::u32string missingGlyphs(TTF_Font* font, std::string_view utf8);

} // namespace eng
