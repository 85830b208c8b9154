#pragma once
// The developer log: every line goes to standard error and to the log file when one is open. Lines
// are UTF-8 (several of the game's lines are Chinese).
//
// A run of identical consecutive lines is written once; when a different line comes or the log
// closes, one "... repeated N more times" line stands for the rest, so a line logged every frame
// costs one line. The file is rotated when a line would take it past its size limit: the full file
// becomes "<name>.1" (replacing an older one) and a new file starts, so a run of any length keeps
// at most two files of bounded size.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace eng::log {

struct Sink;

void line(std::string_view text);
void warn(std::string_view text);
void error(std::string_view text);

inline constexpr std::uintmax_t kFileLimitBytes = 1024 * 1024;

// Opens the log file to append to it; lines written before are not repeated into it.
bool openFile(const std::filesystem::path& path, std::uintmax_t limitBytes = kFileLimitBytes);
void closeFile();

// Standard error can be silenced for benchmarks and noisy tests; the file and captures still receive lines.
void setEcho(bool echo);

// Keeps, in order and uncollapsed, every line written while it is open: how tests read the log
// back. The game opens none, so it holds no lines in memory. An inner capture takes the lines
// until it closes.
class Capture {
  public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }
    // How many captured lines equal text exactly.
    int count(std::string_view text) const;
    bool contains(std::string_view text) const { return count(text) > 0; }

  private:
    friend struct Sink;
    std::vector<std::string> lines_;
    Capture* outer_;
};

// The same reads on the innermost open capture; they throw std::logic_error when none is open, so
// a test that forgot to open one fails instead of reading an empty log.
const std::vector<std::string>& captured();
void clearCapture();
bool contains(std::string_view text);
int count(std::string_view text);

} // namespace eng::log
