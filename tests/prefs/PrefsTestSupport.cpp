/*
 * Gives the preference tests real folders and files to work on, plus a look at them from outside
 * the store. Folders and locks are tied to scope, so a failed assertion still cleans up. The lock
 * and the integrity check use connections of their own, and log counts come from the captured
 * lines.
 */
#include "tests/prefs/PrefsTestSupport.h"

#include "engine/core/Log.h"
#include "engine/prefs/Sqlite.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <stdlib.h>

namespace prefs_test {
namespace fs = std::filesystem;

ScratchDir::ScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
    // mkdtemp replaces the X characters in the buffer itself, so pattern holds the real folder
    // name after the call.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    path_ = pattern;
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    // Deleting entries needs write access to the folder, so owner rights are restored first.
    // Errors go to ec because a destructor must not throw.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<fs::path> setAsideFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().starts_with("prefs.sqlite.damaged-"))
            found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

WriteLock::WriteLock(const fs::path& file)
    : db_(std::make_unique<eng::prefs::Connection>(file, SQLITE_OPEN_READWRITE)) {
    // IMMEDIATE takes the write lock now; a plain BEGIN would wait for the first write.
    db_->exec("BEGIN IMMEDIATE");
}

WriteLock::~WriteLock() = default;

void WriteLock::release() {
    db_->exec("ROLLBACK");
}

int logLinesWith(std::string_view fragment) {
    const auto& lines = eng::log::captured();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(fragment) != std::string::npos;
    }));
}

std::string integrityOf(const fs::path& file) {
    eng::prefs::Connection db(file, SQLITE_OPEN_READWRITE);
    return db.queryText("PRAGMA integrity_check");
}

} // namespace prefs_test
