/*
 * Chooses the font files for the game's text, accepting a face only when it opens in SDL2_ttf and
 * has the glyphs of kFontCoverageSample. findFont tries the environment, then the system's fonts,
 * then fixed paths, and stops at the first success, while a shared Search collects the refusals
 * for the error message. gameFont and gameFaces each keep their result for the life of the
 * process; gameFaces builds on gameFont and adds faces for particular languages.
 */
#include "engine/ui/FontLocator.h"

#include "engine/core/Log.h"
#include "engine/ui/SystemFonts.h"
#include "engine/ui/Utf8.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fmt/format.h>
#include <vector>

namespace eng {
namespace {

// Paths Debian installs the two fonts the game is known to read well with; used when fontconfig
// itself cannot answer (no configuration, a minimal container).
struct KnownFont {
    const char* path;
    long index;
};
constexpr KnownFont kKnownFonts[] = {
    {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0},
    {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 3}, // face 3 is the TC face
};

// Pads to at least four hex digits and separates with spaces: A and é give "U+0041 U+00E9".
std::string codePointList(const std::u32string& cps) {
    std::string out;
    for (char32_t c : cps)
        out += fmt::format("{}U+{:04X}", out.empty() ? "" : " ", static_cast<uint32_t>(c));
    return out;
}

// SDL2_ttf counts its initialisations, so sessions may nest, and only a successful start is paired
// with a quit. Fonts opened under a session must be closed before it ends.
struct TtfSession {
    bool ok = TTF_Init() == 0;
    ~TtfSession() {
        if (ok) TTF_Quit();
    }
};

// Why the candidate cannot be used, or nullopt when it can.
std::optional<std::string> rejectReason(const std::filesystem::path& path, long index) {
    // The error_code overload makes a path that cannot be examined count as no file instead of
    // throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return "no such file";
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), 16, index);
    if (!font) return fmt::format("SDL2_ttf cannot open face {}: {}", index, TTF_GetError());
    const std::u32string missing = missingGlyphs(font, kFontCoverageSample);
    TTF_CloseFont(font);
    if (!missing.empty()) return fmt::format("no glyphs for {}", codePointList(missing));
    return std::nullopt;
}

struct Search {
    std::vector<std::string> tried;
    std::string lastReason;

    // Records the refusal in both places: tried feeds the final summary, lastReason the message
    // fromEnvironment logs right after its own attempt.
    bool accept(const std::filesystem::path& path, long index, std::string_view how) {
        auto why = rejectReason(path, index);
        if (!why) return true;
        lastReason = *why;
        tried.push_back(fmt::format("{} -> {} face {} ({})", how, path.string(), index, *why));
        return false;
    }
};

// The whole text must be a number: "3" gives 3, while "3a", " 3", "-1" and a value too large for
// long give nullopt.
std::optional<long> parseIndex(const char* text) {
    long v = 0;
    const char* end = text + std::char_traits<char>::length(text);
    auto [ptr, ec] = std::from_chars(text, end, v);
    if (ec != std::errc() || ptr != end || v < 0) return std::nullopt;
    return v;
}

std::optional<FontChoice> fromEnvironment(Search& s) {
    const char* path = std::getenv("TANK_FONT");
    // An empty variable counts as not set, and the search moves on without an error.
    if (!path || !*path) {
        s.tried.push_back("TANK_FONT (not set)");
        return std::nullopt;
    }
    long index = 0;
    if (const char* indexText = std::getenv("TANK_FONT_INDEX"); indexText && *indexText) {
        if (auto parsed = parseIndex(indexText)) {
            index = *parsed;
        } else {
            // A bad face number does not discard the path; the file is still tried with face 0.
            log::error(fmt::format("TANK_FONT_INDEX=\"{}\" is not a face number (0, 1, ...); using face 0",
                                   indexText));
        }
    }
    if (!s.accept(path, index, "TANK_FONT")) {
        log::error(
            fmt::format("TANK_FONT={} (face {}) cannot be used: {}; looking for an installed font instead",
                        path, index, s.lastReason));
        return std::nullopt;
    }
    return FontChoice{path, index, "TANK_FONT"};
}

// Fontconfig's choices on the desktop, the embedded fonts in the browser.
std::optional<FontChoice> fromSystemFonts(Search& s) {
    // The sample goes along as code points, telling the lookup which characters matter; accept
    // still checks each candidate itself.
    const SystemFonts fonts = systemFonts(decodeUtf8(kFontCoverageSample));
    for (const FontCandidate& c : fonts.candidates)
        if (s.accept(c.path, c.index, c.how)) return FontChoice{c.path, c.index, c.how};
    s.tried.insert(s.tried.end(), fonts.notes.begin(), fonts.notes.end());
    return std::nullopt;
}

std::optional<FontChoice> fromKnownPaths(Search& s) {
    for (const KnownFont& f : kKnownFonts)
        if (s.accept(f.path, f.index, "known path")) return FontChoice{f.path, f.index, "known path"};
    return std::nullopt;
}

// The four-iterator equal also compares lengths, so "JA" matches "ja" but "zh" does not match
// "zh-TW". The unsigned char parameters matter because tolower is undefined for negative values.
bool sameTag(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

} // namespace

// Regional entries count from 1 and 0 means no match: with "ja" and "ko" listed in that order,
// "KO" gives 2 and "fr" gives 0.
size_t FontFaces::faceOf(std::string_view language) const {
    for (size_t i = 0; i < regional.size(); ++i)
        if (sameTag(regional[i].first, language)) return i + 1;
    return 0;
}

namespace {

// A collection named "...-Regular" keeps its bold weight beside it as "...-Bold", face for face;
// the bold face is used only when it opens with the same family.
std::filesystem::path boldSibling(const std::filesystem::path& regular, long index, std::string_view family) {
    std::string name = regular.filename().string();
    const std::size_t at = name.find("-Regular");
    if (at == std::string::npos) return {};
    // 8 is the length of "-Regular": "NotoSansCJK-Regular.ttc" becomes "NotoSansCJK-Bold.ttc". An
    // empty path returned from here means there is no bold face.
    name.replace(at, 8, "-Bold");
    const std::filesystem::path bold = regular.parent_path() / name;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(bold, ec)) return {};
    TTF_Font* font = TTF_OpenFontIndex(bold.c_str(), 16, index);
    if (!font) return {};
    const char* boldFamily = TTF_FontFaceFamilyName(font);
    // The family name belongs to the font, so it must be compared before the font is closed.
    const bool same = boldFamily && family == boldFamily;
    TTF_CloseFont(font);
    return same ? bold : std::filesystem::path{};
}

} // namespace

// Entries that are absent, do not open or fail the checks are skipped, so the result may be
// shorter than files, or empty, but keeps its order.
std::vector<std::pair<std::string, FontChoice>> regionalFaces(const std::vector<RegionalFile>& files) {
    std::vector<std::pair<std::string, FontChoice>> faces;
    TtfSession ttf;
    if (!ttf.ok) return faces;
    for (const RegionalFile& f : files) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(f.path, ec)) continue;
        TTF_Font* font = TTF_OpenFontIndex(f.path.c_str(), 16, f.face.index);
        if (!font) continue;
        const char* family = TTF_FontFaceFamilyName(font);
        // An index alone does not prove which face was opened, so the family name must match too
        // before the file is used for that language.
        const bool usable =
            family && f.face.family == family && missingGlyphs(font, kFontCoverageSample).empty();
        TTF_CloseFont(font);
        if (usable)
            faces.emplace_back(std::string(f.face.language),
                               FontChoice{f.path, f.face.index,
                                          fmt::format("regional face {}", f.face.language),
                                          boldSibling(f.path, f.face.index, f.face.family)});
    }
    return faces;
}

// Pairs the one collection with every known regional face, each picked out by its own index.
std::vector<std::pair<std::string, FontChoice>> regionalFaces(const std::filesystem::path& collection) {
    std::vector<RegionalFile> files;
    for (const RegionalFace& f : kRegionalFaces)
        files.push_back({f, collection});
    return regionalFaces(files);
}

// The font must be open. Line breaks need no glyph and are skipped; a missing character that
// occurs twice in the text is listed twice.
std::u32string missingGlyphs(TTF_Font* font, std::string_view utf8) {
    std::u32string missing;
    for (char32_t c : decodeUtf8(utf8))
        if (c != U'\n' && !TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) missing.push_back(c);
    return missing;
}

// tried may be null and is written only on failure; after a success the caller's string is
// unchanged.
std::optional<FontChoice> findFont(std::string* tried) {
    TtfSession ttf;
    Search s;
    if (!ttf.ok) {
        if (tried) *tried = fmt::format("SDL2_ttf could not start: {}", TTF_GetError());
        return std::nullopt;
    }
    using Step = std::optional<FontChoice> (*)(Search&);
    // The order is the priority: an explicit setting beats the system's choice, and the fixed
    // paths are the last resort.
    for (Step step : {Step{fromEnvironment}, Step{fromSystemFonts}, Step{fromKnownPaths}})
        if (auto choice = step(s)) return choice;
    if (tried) {
        tried->clear();
        for (const std::string& t : s.tried)
            *tried += (tried->empty() ? "" : "; ") + t;
    }
    return std::nullopt;
}

const std::optional<FontChoice>& gameFont() {
    // The static initialiser runs once, so the search and its log lines happen on the first call
    // only. A failure is kept as well, and later changes to the environment have no effect.
    static const std::optional<FontChoice> choice = [] {
        std::string tried;
        std::optional<FontChoice> found = findFont(&tried);
        if (found) {
            log::line(fmt::format("text font: {} face {} (found through {})", found->path.string(),
                                  found->index, found->origin));
        } else {
            log::error(
                fmt::format("no font covering Latin, traditional Chinese and Japanese was found, so no "
                            "text will be drawn. Tried: {}. Fix: install fonts-wqy-microhei (apt-get "
                            "install fonts-wqy-microhei), or set TANK_FONT to such a .ttf/.ttc file "
                            "(TANK_FONT_INDEX picks the face of a collection)",
                            tried));
        }
        return found;
    }();
    return choice;
}

const std::optional<FontFaces>& gameFaces() {
    static const std::optional<FontFaces> faces = []() -> std::optional<FontFaces> {
        const std::optional<FontChoice>& base = gameFont();
        if (!base) return std::nullopt;
        FontFaces found{*base, {}};
        // A font set through the environment serves every language, so no regional faces are
        // looked up. The test relies on the origin text that fromEnvironment stores; the two must
        // stay equal.
        if (base->origin == "TANK_FONT") return found;
        const std::vector<RegionalFile> files = regionalFiles();
        found.regional = regionalFaces(files);
        for (const auto& [language, face] : found.regional)
            log::line(fmt::format("{} text font: {} face {}", language, face.path.string(), face.index));
        // Having no regional faces is not a failure: the base face is still returned. files may
        // itself be empty, hence the check before front().
        if (found.regional.empty())
            log::line(fmt::format("no regional CJK faces at {} (install fonts-noto-cjk): Japanese and "
                                  "Chinese text share the face of {}",
                                  files.empty() ? std::string("none") : files.front().path.string(),
                                  base->path.string()));
        return found;
    }();
    return faces;
}

} // namespace eng
