#include "engine/prefs/MoveAside.h"

#include <array>
#include <ctime>
#include <fmt/chrono.h>
#include <fmt/format.h>
#include <system_error>

namespace eng::prefs {
namespace {
namespace fs = std::filesystem;

fs::path withSuffix(const fs::path& file, const std::string& suffix) {
    fs::path named = file;
    named += suffix;
    return named;
}

bool present(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

// The three members of a set in the order they move: companions first, main file last.
std::array<fs::path, 3> members(const fs::path& file) { return {walFileOf(file), shmFileOf(file), file}; }

bool anyMemberPresent(const fs::path& file) {
    for (const fs::path& member : members(file))
        if (present(member)) return true;
    return false;
}

fs::path freeName(const fs::path& file) {
    const std::string stamp = fmt::format("{:%Y%m%d-%H%M%S}", fmt::localtime(std::time(nullptr)));
    const fs::path base = withSuffix(file, ".damaged-" + stamp);
    fs::path candidate = base;
    for (int n = 2; anyMemberPresent(candidate); ++n) candidate = withSuffix(base, fmt::format("-{}", n));
    return candidate;
}
} // namespace

fs::path walFileOf(const fs::path& file) { return withSuffix(file, "-wal"); }
fs::path shmFileOf(const fs::path& file) { return withSuffix(file, "-shm"); }

MovedAside moveAside(const fs::path& file) {
    const fs::path target = freeName(file);
    const std::array<fs::path, 3> from = members(file);
    const std::array<fs::path, 3> to = members(target);
    MovedAside result;
    for (std::size_t i = 0; i < from.size(); ++i) {
        if (!present(from[i])) continue;
        std::error_code ec;
        fs::rename(from[i], to[i], ec);
        if (ec) {
            result.error = fmt::format("cannot rename \"{}\": {}", from[i].string(), ec.message());
            return result;
        }
        result.moved.push_back(to[i]);
    }
    return result;
}

} // namespace eng::prefs
