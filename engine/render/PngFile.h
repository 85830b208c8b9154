#pragma once
// Writes an image as a PNG file so that a failed write never passes for a finished one.
//
// The image is encoded in memory first. A file (new, or one that is there already) is written
// under a temporary name beside it and renamed over it only once every byte is on disk, so a full
// disk leaves the old file, or none, never a truncated PNG. A device or a pipe (/dev/stdout, a
// FIFO) cannot be renamed onto and is written in place; every write and the close are checked.
#include <SDL.h>

#include <filesystem>
#include <string>

namespace eng {

// False, with why set to a short reason, when the file could not be written whole.
bool writePngFile(SDL_Surface* image, const std::filesystem::path& file, std::string& why);

} // namespace eng
