#pragma once
// A contact sheet of the thirty stages: each stage as the player first sees it (the ammunition
// box closed), one row per difficulty, written as a PNG.
#include <filesystem>

namespace app {

// Returns the exit code.
int writeContactSheet(const std::filesystem::path& file);

} // namespace app
