#pragma once
// The developer log: every line goes to standard error, to the log file when one is open, and to
// an in-memory capture that tests read back. Lines are UTF-8 (several of the game's lines are Chinese).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace eng::log {

void line(std::string_view text);
void warn(std::string_view text);
void error(std::string_view text);

// Opens (appending) the log file; lines written before are not repeated into it.
bool openFile(const std::filesystem::path& path);
void closeFile();

// Standard error can be silenced for benchmarks and noisy tests; the capture and file still receive lines.
void setEcho(bool echo);

// The capture holds every line since the last clear, in order.
const std::vector<std::string>& captured();
void clearCapture();
// True when some captured line equals text exactly.
bool contains(std::string_view text);
// How many captured lines equal text exactly.
int count(std::string_view text);

} // namespace eng::log
