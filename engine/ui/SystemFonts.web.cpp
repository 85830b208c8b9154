#include "engine/ui/SystemFonts.h"

namespace eng {
namespace {

constexpr std::string_view kJapaneseFace = "/fonts/noto-sans-cjk-jp.otf";
constexpr std::string_view kChineseFace = "/fonts/noto-sans-cjk-tc.otf";

} // namespace

// The page embeds Noto Sans CJK's Japanese and traditional Chinese faces, each cut to the
// characters the game uses (web/cut-fonts.py). The traditional Chinese face also draws the text
// that names no region, which keeps the download to the two faces.
SystemFonts systemFonts(std::u32string_view) {
    return {{{std::filesystem::path(kChineseFace), 0, "the page's fonts"}}, {}};
}

std::vector<RegionalFile> regionalFiles() {
    std::vector<RegionalFile> files;
    for (const RegionalFace& f : kRegionalFaces) {
        if (f.language == "ja")
            files.push_back({{f.language, f.family, 0}, std::filesystem::path(kJapaneseFace)});
        if (f.language == "zh-TW")
            files.push_back({{f.language, f.family, 0}, std::filesystem::path(kChineseFace)});
    }
    return files;
}

} // namespace eng
