/*
 * Sends every log line through one shared sink, which echoes it to standard error, appends it to
 * the open file and hands it to the innermost open capture. A run of identical lines is written
 * once and followed by a count when the run ends, while a capture receives each repeat. The file
 * is kept near a size limit by moving it aside and starting anew.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fmt/format.h>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace eng::log {

struct Sink {
    std::ofstream file;
    std::filesystem::path path;
    std::uintmax_t fileBytes = 0;
    std::uintmax_t limitBytes = kFileLimitBytes;
    bool echo = true;
    Capture* capture = nullptr;
    // The last line written out, and how many identical lines came after it unwritten.
    std::optional<std::string> last;
    long repeats = 0;

    // Runs before the members are destroyed, so a count still pending at exit reaches the open
    // file.
    ~Sink() { endRun(); }

    void write(std::string lineText) {
        if (lineText == last) {
            ++repeats;
        } else {
            // Three "a" lines then "b" come out as "a", "... repeated 2 more times", "b". This
            // must precede the assignment to last, which endRun clears.
            endRun();
            emit(lineText);
            last = lineText;
        }
        if (capture) capture->lines_.push_back(std::move(lineText));
    }

    // Writes the count of the lines held back since the last written one.
    void endRun() {
        if (repeats > 0) emit(fmt::format("... repeated {} more time{}", repeats, repeats == 1 ? "" : "s"));
        repeats = 0;
        last.reset();
    }

    void emit(std::string_view text) {
        if (echo) {
            std::fwrite(text.data(), 1, text.size(), stderr);
            std::fputc('\n', stderr);
        }
        if (!file.is_open()) return;
        const std::uintmax_t bytes = text.size() + 1;
        // An empty file takes even a line longer than the limit. With a limit of 100 and 95 bytes
        // held, a five-character line makes 101 with its newline and rotates first.
        if (fileBytes > 0 && fileBytes + bytes > limitBytes && !rotate()) return;
        file << text << '\n';
        file.flush();
        fileBytes += bytes;
    }

    // Keeps the full file as the one previous file and starts a new one. When it cannot, the file
    // stops growing rather than growing without bound; standard error still gets every line.
    bool rotate() {
        file.close();
        std::filesystem::path previous = path;
        previous += ".1";
        std::error_code ec;
        std::filesystem::rename(path, previous, ec);
        if (!ec) file.open(path, std::ios::out | std::ios::trunc);
        if (ec || !file.is_open()) {
            const std::string why = ec ? ec.message() : "cannot open it again";
            // Printed directly, since going through write would re-enter the sink in the middle of
            // emit. The file stays closed, so later lines skip it and this appears once.
            std::fprintf(stderr, "error: log: cannot rotate %s (%s); nothing more is written to it\n",
                         path.string().c_str(), why.c_str());
            return false;
        }
        fileBytes = 0;
        return true;
    }
};

namespace {
Sink& sink() {
    static Sink s;
    return s;
}

Capture& openCapture() {
    Capture* c = sink().capture;
    if (!c) throw std::logic_error("the log was read back with no eng::log::Capture open");
    return *c;
}
} // namespace

void line(std::string_view text) {
    sink().write(std::string(text));
}
void warn(std::string_view text) {
    sink().write("warning: " + std::string(text));
}
void error(std::string_view text) {
    sink().write("error: " + std::string(text));
}

bool openFile(const std::filesystem::path& path, std::uintmax_t limitBytes) {
    // Settles a pending count in the old file, so the new one never opens with a count of lines it
    // lacks.
    closeFile();
    Sink& s = sink();
    s.file.open(path, std::ios::app);
    if (!s.file.is_open()) return false;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    s.path = path;
    // Appending keeps what the file already holds, so that size counts towards the limit.
    s.fileBytes = ec ? 0 : size;
    s.limitBytes = limitBytes;
    return true;
}
void closeFile() {
    Sink& s = sink();
    s.endRun();
    s.file.close();
}
void setEcho(bool echo) {
    sink().echo = echo;
}

Capture::Capture() : outer_(sink().capture) {
    // Captures nest: the inner one takes all lines until it is destroyed, so they must close in
    // reverse order.
    sink().capture = this;
}
Capture::~Capture() {
    sink().capture = outer_;
}
int Capture::count(std::string_view text) const {
    // Matches whole lines, including any "warning: " or "error: " prefix.
    return static_cast<int>(std::count(lines_.begin(), lines_.end(), text));
}

const std::vector<std::string>& captured() {
    return openCapture().lines();
}
void clearCapture() {
    openCapture().clear();
}
bool contains(std::string_view text) {
    return openCapture().contains(text);
}
int count(std::string_view text) {
    return openCapture().count(text);
}

} // namespace eng::log
