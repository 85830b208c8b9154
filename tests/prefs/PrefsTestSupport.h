#pragma once
// Scratch folders and raw file access shared by the preference-store tests.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng::prefs {
class Connection;
}

namespace prefs_test {

// A fresh empty folder under the system temp folder, removed with everything in it afterwards.
class ScratchDir {
  public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path storeFile() const { return path_ / "prefs.sqlite"; }

  private:
    std::filesystem::path path_;
};

std::string readBytes(const std::filesystem::path& file);
void writeBytes(const std::filesystem::path& file, std::string_view bytes);

// Files in dir whose name starts with "prefs.sqlite.damaged-", sorted by name.
std::vector<std::filesystem::path> setAsideFiles(const std::filesystem::path& dir);

// Another connection holding the file's write lock, as a second copy of the game would: while it is
// held, every transaction the store attempts fails.
class WriteLock {
  public:
    explicit WriteLock(const std::filesystem::path& file);
    ~WriteLock();
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;
    void release();

  private:
    std::unique_ptr<eng::prefs::Connection> db_;
};

// How many captured log lines contain fragment.
int logLinesWith(std::string_view fragment);

// The text PRAGMA integrity_check gives for file, read through a connection of its own.
std::string integrityOf(const std::filesystem::path& file);

} // namespace prefs_test
