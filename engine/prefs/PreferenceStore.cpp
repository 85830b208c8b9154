/*
 * Serves reads from a map and carries changes to the file in batches. Setters update the map and
 * mark the key dirty; write() sends the dirty keys together with any pending wipe, and clears both
 * marks only on success. Opening loads the records, then replays an earlier run's leftover changes
 * through the same set() and write(). Closing tries once more with a lock wait, and writes a new
 * leftover file if that fails too. Without a file no key is marked, so nothing is ever pending.
 */
#include "engine/prefs/PreferenceStore.h"

#include "engine/core/BitCast.h"
#include "engine/core/Log.h"
#include "engine/prefs/MoveAside.h"
#include "engine/prefs/PrefsFile.h"
#include "engine/prefs/StorageSync.h"
#include "engine/prefs/UnsavedChanges.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <map>
#include <set>
#include <system_error>

namespace eng {
namespace {
constexpr const char* kFileName = "prefs.sqlite";
// How long the last save before the game closes waits for another copy of the game to let go of the
// file. Every frame's commit gives up at once instead, since a later frame tries again.
constexpr int kExitLockWaitMs = 1000;

// Bitwise for floats, so that -0 differs from 0 and rewriting the same value is always a no-op.
bool sameValue(const PreferenceStore::Value& a, const PreferenceStore::Value& b) {
    // An int 1 and a float 1.0 count as different, so setting a key with the other type changes
    // its stored type.
    if (a.index() != b.index()) return false;
    if (const int* n = std::get_if<int>(&a)) return *n == std::get<int>(b);
    return eng::bitCast<std::uint32_t>(std::get<float>(a)) == eng::bitCast<std::uint32_t>(std::get<float>(b));
}

int asInt(const PreferenceStore::Value& value) {
    if (const int* n = std::get_if<int>(&value)) return *n;
    const float f = std::get<float>(value);
    // INT_MAX has no exact float: it rounds up to 2147483648, so the test needs >= to keep that
    // value from the cast below, which is undefined out of range. The next float down, 2147483520,
    // converts exactly.
    if (f >= static_cast<float>(INT_MAX)) return INT_MAX;
    if (f <= static_cast<float>(INT_MIN)) return INT_MIN;
    return static_cast<int>(f);
}

float asFloat(const PreferenceStore::Value& value) {
    if (const float* f = std::get_if<float>(&value)) return *f;
    // Above 2^24 not every int has its own float: 16777217 reads back as 16777216.
    return static_cast<float>(std::get<int>(value));
}
} // namespace

// Every key in dirty is also in values: set() puts it in both, and wherever values is cleared
// dirty is cleared too. write() and pending() rely on this when they call at().
struct PreferenceStore::Impl {
    // Null when the store lives in memory only.
    std::unique_ptr<prefs::PrefsFile> file;
    std::filesystem::path path;
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, Value, std::less<>> values;
    // Keys changed since the last successful commit; only tracked when there is a file.
    std::set<std::string, std::less<>> dirty;
    // The file's old records are to go before the dirty keys are written. Keys set after the wipe
    // are in dirty as usual.
    bool wipePending = false;
    // Failures already reported since the last successful commit, so a full disk is not logged every frame.
    std::set<std::string> reportedFailures;
    std::string lastFailure;
    // Changes an earlier run could not save; the file goes once they are in the store.
    std::filesystem::path unsavedPath;
    // Stays true while removal fails, so later commits try again.
    bool unsavedOnDisk = false;
    bool unsavedRemovalReported = false;

    const Value* find(std::string_view key) const {
        const auto it = values.find(key);
        return it == values.end() ? nullptr : &it->second;
    }

    void set(std::string_view key, const Value& value) {
        const auto it = values.find(key);
        // Compared with memory, not with the file: setting 5, 6 and 5 again between two commits
        // still leaves the key dirty.
        if (it != values.end() && sameValue(it->second, value)) return;
        if (it == values.end())
            values.emplace(std::string(key), value);
        else
            it->second = value;
        if (file) dirty.emplace(key);
    }

    bool hasPending() const { return wipePending || !dirty.empty(); }

    prefs::PendingChanges pending() const {
        prefs::PendingChanges changes{wipePending, {}};
        for (const std::string& key : dirty)
            changes.changes.push_back({key, values.at(key)});
        return changes;
    }

    bool write();
    void dropUnsavedFile();
    void applyUnsavedFile();
    void saveAtExit();
};

// Returns whether everything pending reached the file.
bool PreferenceStore::Impl::write() {
    std::vector<prefs::Change> changes;
    changes.reserve(dirty.size());
    // Takes the value as it is now, so a key set ten times since the last commit is written once.
    for (const std::string& key : dirty)
        changes.emplace_back(key, values.at(key));
    try {
        file->write(wipePending, changes);
    } catch (const prefs::SqlFailure& failure) {
        lastFailure = failure.what();
        // insert() reports true only for a text not seen since the last success: failures A, B, A
        // give two log lines.
        if (reportedFailures.insert(lastFailure).second)
            log::error(fmt::format("prefs: could not save to \"{}\" ({}); keeping the changes to retry",
                                   path.string(), lastFailure));
        return false;
    }
    // Reached only when the write did not throw; a failure leaves both marks as they were for the
    // next try.
    dirty.clear();
    wipePending = false;
    storage::committed();
    if (!reportedFailures.empty())
        log::line(fmt::format("prefs: saving to \"{}\" works again", path.string()));
    reportedFailures.clear();
    return true;
}

// Once its changes are in the store, a file left by an earlier run must go: read again at the next
// start, it would undo whatever this run saves after it.
void PreferenceStore::Impl::dropUnsavedFile() {
    if (!unsavedOnDisk) return;
    std::error_code ec;
    std::filesystem::remove(unsavedPath, ec);
    // A file that is already gone is no error to remove(), so the flag is cleared then as well.
    if (!ec) {
        unsavedOnDisk = false;
        return;
    }
    if (!unsavedRemovalReported)
        log::error(fmt::format("prefs: cannot remove \"{}\" ({}); the next start would apply its old changes "
                               "again, so delete it by hand",
                               unsavedPath.string(), ec.message()));
    unsavedRemovalReported = true;
}

void PreferenceStore::Impl::applyUnsavedFile() {
    std::error_code ec;
    if (std::filesystem::symlink_status(unsavedPath, ec).type() == std::filesystem::file_type::not_found)
        return;
    const prefs::ReadUnsaved read = prefs::readUnsaved(unsavedPath);
    if (!read.error.empty()) {
        const prefs::MovedAside moved = prefs::moveAside(unsavedPath);
        log::warn(fmt::format(
            "prefs: \"{}\" is damaged ({}); {}", unsavedPath.string(), read.error,
            moved.error.empty()
                ? fmt::format("moved it aside to \"{}\" without applying it", moved.moved.front().string())
                : fmt::format("left it unapplied, and could not move it aside ({})", moved.error)));
        return;
    }
    // Unlike deleteAll(), this does not commit at once: the wipe and the changes that follow it go
    // into the single write below, and stay pending together if it fails.
    if (read.pending.deleteAllFirst) {
        values.clear();
        dirty.clear();
        wipePending = true;
    }
    // Going through set() drops changes that match what was loaded and marks the rest dirty.
    for (const Entry& change : read.pending.changes)
        set(change.key, change.value);
    // Set before the write, so that if it fails, a later successful commit still removes the file.
    unsavedOnDisk = true;
    log::line(fmt::format("prefs: applying the changes an earlier run could not save, from \"{}\": {}",
                          unsavedPath.string(), prefs::describe(read.pending)));
    if (write()) dropUnsavedFile();
}

void PreferenceStore::Impl::saveAtExit() {
    if (!file) return;
    // The first try does not wait; only after it fails is the lock wait turned on for one more.
    if (hasPending() && !write()) {
        file->waitForLocks(kExitLockWaitMs);
        write();
    }
    // The second write's result is not needed, since success clears both marks. This also covers a
    // run with nothing to save whose leftover file could not be removed earlier.
    if (!hasPending()) {
        dropUnsavedFile();
        return;
    }
    // Replayed changes that never reached the store are still marked, so they are carried over
    // along with this run's own.
    const prefs::PendingChanges unsaved = pending();
    const std::string keepFailure = prefs::writeUnsaved(unsavedPath, unsaved);
    if (keepFailure.empty())
        log::error(
            fmt::format("prefs: could not save to \"{}\" ({}); kept the changes in \"{}\" for the next "
                        "start: {}",
                        path.string(), lastFailure, unsavedPath.string(), prefs::describe(unsaved)));
    else
        log::error(fmt::format("prefs: could not save to \"{}\" ({}) nor keep the changes in \"{}\" ({}); "
                               "lost: {}",
                               path.string(), lastFailure, unsavedPath.string(), keepFailure,
                               prefs::describe(unsaved)));
}

PreferenceStore::PreferenceStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

PreferenceStore::~PreferenceStore() {
    impl_->saveAtExit();
}

std::unique_ptr<PreferenceStore> PreferenceStore::open(const std::filesystem::path& dir) {
    auto impl = std::make_unique<Impl>();
    if (!dir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec) {
            log::error(fmt::format(
                "prefs: cannot create the folder \"{}\" ({}); settings last only for this session",
                dir.string(), ec.message()));
        } else {
            std::vector<Entry> records;
            impl->file = prefs::PrefsFile::open(dir / kFileName, records);
            // Put straight into values, because set() would mark every loaded record as a change
            // to write back.
            for (Entry& record : records)
                impl->values.emplace(std::move(record.key), record.value);
            if (impl->file) {
                impl->path = impl->file->path();
                impl->unsavedPath = prefs::unsavedFileOf(impl->path);
                // Must follow the loading, so that replayed changes win over older records, and
                // needs both paths set.
                impl->applyUnsavedFile();
            }
        }
    }
    // The constructor is private, which rules out make_unique here.
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(impl)));
}

int PreferenceStore::getInt(std::string_view key, int defaultValue) const {
    const Value* value = impl_->find(key);
    return value ? asInt(*value) : defaultValue;
}

void PreferenceStore::setInt(std::string_view key, int value) {
    impl_->set(key, value);
}

float PreferenceStore::getFloat(std::string_view key, float defaultValue) const {
    const Value* value = impl_->find(key);
    return value ? asFloat(*value) : defaultValue;
}

void PreferenceStore::setFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        log::warn(fmt::format("prefs: refused to store NaN under \"{}\"; it keeps its previous value", key));
        return;
    }
    impl_->set(key, value);
}

bool PreferenceStore::hasKey(std::string_view key) const {
    return impl_->find(key) != nullptr;
}

void PreferenceStore::deleteAll() {
    impl_->values.clear();
    // Marks for erased keys must go too, or at() would throw in the next write.
    impl_->dirty.clear();
    impl_->wipePending = impl_->file != nullptr;
    commit();
}

void PreferenceStore::commit() {
    Impl& s = *impl_;
    if (!s.file) return;
    // A failed write leaves the leftover file in place, as it may hold changes the store still
    // lacks. With nothing pending, control falls through to retry a removal that failed before.
    if (s.hasPending() && !s.write()) return;
    s.dropUnsavedFile();
}

std::vector<PreferenceStore::Entry> PreferenceStore::entries() const {
    std::vector<Entry> all;
    all.reserve(impl_->values.size());
    for (const auto& [key, value] : impl_->values)
        all.push_back({key, value});
    return all;
}

const std::filesystem::path& PreferenceStore::filePath() const {
    return impl_->path;
}

} // namespace eng
