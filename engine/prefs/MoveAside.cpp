/*
 * Renames a file and its companions as one set. A target name free for every member is picked
 * first, then each member present is renamed to that name plus its own suffix. The first failure
 * stops the loop, and what has moved by then stays moved and is listed in the result.
 */
#include "engine/prefs/MoveAside.h"

#include <array>
#include <ctime>
#include <fmt/chrono.h>
#include <fmt/format.h>
#include <system_error>

namespace eng::prefs {
namespace {
namespace fs = std::filesystem;

// The members of a set in the order they move: companions first, the main file (suffix "") last.
constexpr std::array<const char*, 4> kMemberSuffixes{"-wal", "-shm", "-journal", ""};

fs::path withSuffix(const fs::path& file, const std::string& suffix) {
    fs::path named = file;
    named += suffix;
    return named;
}

bool present(const fs::path& path) {
    // Looks at the link itself, so a symbolic link whose target is gone still counts as present.
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

bool anyMemberPresent(const fs::path& file) {
    for (const char* suffix : kMemberSuffixes)
        if (present(withSuffix(file, suffix))) return true;
    return false;
}

fs::path freeName(const fs::path& file) {
    const std::string stamp = fmt::format("{:%Y%m%d-%H%M%S}", fmt::localtime(std::time(nullptr)));
    const fs::path base = withSuffix(file, ".damaged-" + stamp);
    fs::path candidate = base;
    // Numbers are added to base, not to the last candidate, so the third try ends in "-3" and not
    // "-2-3".
    for (int n = 2; anyMemberPresent(candidate); ++n)
        candidate = withSuffix(base, fmt::format("-{}", n));
    return candidate;
}
} // namespace

fs::path walFileOf(const fs::path& file) {
    return withSuffix(file, "-wal");
}

MovedAside moveAside(const fs::path& file) {
    const fs::path target = freeName(file);
    MovedAside result;
    for (const char* suffix : kMemberSuffixes) {
        const fs::path from = withSuffix(file, suffix);
        if (!present(from)) continue;
        const fs::path to = withSuffix(target, suffix);
        std::error_code ec;
        fs::rename(from, to, ec);
        if (ec) {
            result.error = fmt::format("cannot rename \"{}\": {}", from.string(), ec.message());
            return result;
        }
        // The main file moves last yet is listed first; only the empty suffix makes from equal to
        // file.
        result.moved.insert(from == file ? result.moved.begin() : result.moved.end(), to);
    }
    return result;
}

} // namespace eng::prefs
