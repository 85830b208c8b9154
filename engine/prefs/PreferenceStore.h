#pragma once
// The game's persistent key-value records: integers and floats under string keys.
//
// Reads come from an in-memory copy. A write is visible to the next read at once and is committed
// to the SQLite file by commit() (called once at the end of every frame) in one transaction, and
// only when something changed since the last commit. deleteAll() empties memory and the file at
// once. A file that cannot be opened or read is moved aside (never overwritten), named in the log,
// and the store starts on defaults; a store that cannot be written keeps working from memory.
//
// What is still unsaved when the store closes is kept in "prefs.sqlite.unsaved" beside the file
// (see UnsavedChanges.h) and applied at the next open, so a locked file or a full disk at the end of
// a run does not cost the new high score. When even that file cannot be written, one log line names
// every key and value that was lost.
//
// One store per file and per process, used from the main thread.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

class PreferenceStore {
  public:
    using Value = std::variant<int, float>;
    struct Entry {
        std::string key;
        Value value;
    };

    // Opens (creating when absent) the store file "prefs.sqlite" in dir, creating dir too. An empty
    // path gives a store that lives in memory only, for tests and benchmarks. Never fails: problems
    // are logged and the store falls back to defaults and, when nothing can be written, to memory.
    static std::unique_ptr<PreferenceStore> open(const std::filesystem::path& dir);
    // Commits what is still pending, so a change made after the last frame's commit is not lost,
    // waiting up to a second for another connection's lock; keeps what still fails for the next open.
    ~PreferenceStore();

    // A key keeps the type it was last set with. Reading it as the other type converts the stored
    // value: an int read as a float is the nearest float; a float read as an int drops the fraction
    // (towards zero) and clamps to the int range.
    int getInt(std::string_view key, int defaultValue) const;
    void setInt(std::string_view key, int value);
    float getFloat(std::string_view key, float defaultValue) const;
    // NaN cannot be stored; it is refused with a warning naming the key, and the old value stays.
    void setFloat(std::string_view key, float value);
    bool hasKey(std::string_view key) const;
    // Forgets every key, in memory and in the file, at once.
    void deleteAll();

    // Writes the changes since the last commit in one transaction; does nothing when none. When the
    // write fails (disk full, file locked) the failure is logged once and the changes are kept for
    // the next commit to retry.
    void commit();

    // Every key with its value, sorted by key (for snapshots and tests).
    std::vector<Entry> entries() const;
    // The store file, or an empty path when the store lives in memory only.
    const std::filesystem::path& filePath() const;

  private:
    struct Impl;
    explicit PreferenceStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
