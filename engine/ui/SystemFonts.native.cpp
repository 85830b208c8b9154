/*
 * Builds the desktop's candidate list from fontconfig in two passes that append to one
 * SystemFonts, so the order of appending is the ranking. The first asks for the single best match
 * of each language query; the second walks a sorted list and keeps the fonts whose character set
 * holds the whole sample. A font found by both passes is listed twice. Coverage is read from
 * fontconfig's records, without opening a font here.
 */
#include "engine/ui/SystemFonts.h"

#include <fmt/format.h>
#include <fontconfig/fontconfig.h>
#include <memory>

namespace eng {
namespace {

constexpr const char* kFontconfigQueries[] = {"sans-serif:lang=zh-tw", "sans-serif:lang=ja"};
// How many of fontconfig's sorted candidates are looked at before giving up.
constexpr int kSortedCandidates = 64;

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* f) const { FcFontSetDestroy(f); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// Copies the path out because the string belongs to the pattern. A pattern with no index counts as
// face 0; one with no file gives false and leaves path and index as they were.
bool fileAndIndex(FcPattern* p, std::filesystem::path& path, long& index) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(p, FC_FILE, 0, &file) != FcResultMatch || !file) return false;
    int face = 0;
    if (FcPatternGetInteger(p, FC_INDEX, 0, &face) != FcResultMatch) face = 0;
    path = reinterpret_cast<const char*>(file);
    index = face;
    return true;
}

Pattern prepared(const char* query) {
    Pattern p(FcNameParse(reinterpret_cast<const FcChar8*>(query)));
    if (!p) return p;
    // Matching and sorting expect both substitutions, in this order: the configuration's rules
    // first, then defaults for what is still unset.
    FcConfigSubstitute(nullptr, p.get(), FcMatchPattern);
    FcDefaultSubstitute(p.get());
    return p;
}

void bestMatches(SystemFonts& out) {
    for (const char* query : kFontconfigQueries) {
        Pattern pattern = prepared(query);
        if (!pattern) continue;
        FcResult result = FcResultNoMatch;
        Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
        FontCandidate c{{}, 0, fmt::format("fontconfig \"{}\"", query)};
        if (match && fileAndIndex(match.get(), c.path, c.index))
            out.candidates.push_back(std::move(c));
        else
            out.notes.push_back(c.how + " (no match)");
    }
}

// The best match may be a Latin-only font on a machine whose CJK font has no lang tags; ask for
// the characters themselves.
void coveringFonts(SystemFonts& out, std::u32string_view sample) {
    Pattern pattern = prepared("sans-serif");
    if (!pattern) return;
    FcCharSet* wanted = FcCharSetCreate();
    for (char32_t c : sample)
        FcCharSetAddChar(wanted, c);
    FcPatternAddCharSet(pattern.get(), FC_CHARSET, wanted);
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcFontSet, FontSetDeleter> sorted(
        FcFontSort(nullptr, pattern.get(), FcTrue, nullptr, &result));
    // The list may already hold the best matches, so only growth from here shows that this search
    // found something: 2 before and 2 after adds the note.
    const size_t before = out.candidates.size();
    for (int i = 0; sorted && i < sorted->nfont && i < kSortedCandidates; ++i) {
        FcPattern* candidate = sorted->fonts[i];
        FcCharSet* has = nullptr;
        if (FcPatternGetCharSet(candidate, FC_CHARSET, 0, &has) != FcResultMatch || !has) continue;
        bool covers = true;
        for (char32_t c : sample)
            covers = covers && FcCharSetHasChar(has, c);
        FontCandidate c{{}, 0, "fontconfig coverage search"};
        if (covers && fileAndIndex(candidate, c.path, c.index)) out.candidates.push_back(std::move(c));
    }
    if (out.candidates.size() == before)
        out.notes.push_back("fontconfig coverage search (no installed font has every sample character)");
    // The pattern holds its own reference to the set, so this gives up only ours.
    FcCharSetDestroy(wanted);
}

} // namespace

SystemFonts systemFonts(std::u32string_view sample) {
    SystemFonts out;
    if (!FcInit()) {
        out.notes.push_back("fontconfig (could not load its configuration)");
        return out;
    }
    bestMatches(out);
    coveringFonts(out, sample);
    return out;
}

// The entries share one path and differ in face index; whether the file exists is not checked
// here.
std::vector<RegionalFile> regionalFiles() {
    std::vector<RegionalFile> files;
    for (const RegionalFace& f : kRegionalFaces)
        files.push_back({f, std::filesystem::path(kRegionalCollection)});
    return files;
}

} // namespace eng
