#pragma once
// The stage files as compiled into the game (generated at build time from content/stages), so the
// game finds its stages wherever it is run from and reads no path from outside.
#include <span>
#include <string_view>

namespace content {

struct EmbeddedFile {
    std::string_view name; // file name, e.g. "easy.json"
    std::string_view text;
};

std::span<const EmbeddedFile> embeddedStageFiles();

} // namespace content
