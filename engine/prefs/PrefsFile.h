#pragma once
// The "prefs" table inside the store file: opening it (and recovering when it is damaged), reading
// every record at start-up, and writing a batch of changes in one transaction.
//
// Layout: prefs(key TEXT PRIMARY KEY, kind INTEGER, value), with kind 0 for an int (value stored as
// an integer) and 1 for a float (value stored as a real, which holds every float exactly). The file's
// user_version marks the layout, so a file from elsewhere, or an empty one, is not taken for a save.
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Sqlite.h"

#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace eng::prefs {

using Change = std::pair<std::string_view, PreferenceStore::Value>;

class PrefsFile {
  public:
    // Opens file, creating it when absent, and fills records with what it holds. A damaged file is
    // moved aside and replaced by a fresh one. Returns nullptr when no file can be written; records
    // then hold whatever could still be read. Every outcome other than a clean open is logged; never
    // throws.
    static std::unique_ptr<PrefsFile> open(const std::filesystem::path& file,
                                           std::vector<PreferenceStore::Entry>& records);

    // Stores changes (after deleting every row when wipeFirst) in one transaction: all or nothing.
    // Throws SqlFailure, with the file unchanged.
    void write(bool wipeFirst, std::span<const Change> changes);

    // How long later writes wait for another connection's lock before they fail; none at first.
    void waitForLocks(int milliseconds) { db_.setBusyTimeout(milliseconds); }

    const std::filesystem::path& path() const { return path_; }

  private:
    PrefsFile(const std::filesystem::path& file, bool existed);

    std::filesystem::path path_;
    Connection db_;
    Statement upsert_;
    Statement wipe_;
};

} // namespace eng::prefs
