#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace eng::log {
namespace {
struct Sink {
    std::ofstream file;
    std::vector<std::string> capture;
    bool echo = true;
};
Sink& sink() {
    static Sink s;
    return s;
}
void write(std::string_view prefix, std::string_view text) {
    Sink& s = sink();
    std::string lineText = std::string(prefix) + std::string(text);
    if (s.echo) {
        std::fwrite(lineText.data(), 1, lineText.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (s.file.is_open()) {
        s.file << lineText << '\n';
        s.file.flush();
    }
    s.capture.push_back(std::move(lineText));
}
} // namespace

void line(std::string_view text) {
    write("", text);
}
void warn(std::string_view text) {
    write("warning: ", text);
}
void error(std::string_view text) {
    write("error: ", text);
}

bool openFile(const std::filesystem::path& path) {
    Sink& s = sink();
    if (s.file.is_open()) s.file.close();
    s.file.open(path, std::ios::app);
    return s.file.is_open();
}
void closeFile() {
    sink().file.close();
}
void setEcho(bool echo) {
    sink().echo = echo;
}
const std::vector<std::string>& captured() {
    return sink().capture;
}
void clearCapture() {
    sink().capture.clear();
}
bool contains(std::string_view text) {
    return count(text) > 0;
}
int count(std::string_view text) {
    const auto& c = sink().capture;
    return static_cast<int>(std::count(c.begin(), c.end(), text));
}

} // namespace eng::log
