#pragma once
// Where the platform keeps fonts the game's text may be drawn with. On the desktop: the installed
// fonts, as fontconfig ranks them for traditional Chinese and Japanese, then every installed font
// that has the sample characters. In the browser: the fonts the page embeds. FontLocator opens each
// candidate in turn and takes the first whose glyphs cover the sample.
#include "engine/ui/FontLocator.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct FontCandidate {
    std::filesystem::path path;
    long index = 0;  // face within a .ttc collection
    std::string how; // how it was found, for the log
};

struct SystemFonts {
    std::vector<FontCandidate> candidates; // best first
    std::vector<std::string> notes;        // searches that found nothing, for the log
};

SystemFonts systemFonts(std::u32string_view sample);

// Where the platform keeps each language's regional face: the faces of kRegionalCollection on the
// desktop, one file per face, cut to the game's characters, in the browser.
std::vector<RegionalFile> regionalFiles();

} // namespace eng
