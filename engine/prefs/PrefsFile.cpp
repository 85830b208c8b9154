#include "engine/prefs/PrefsFile.h"

#include "engine/core/Log.h"
#include "engine/prefs/KeyText.h"
#include "engine/prefs/MoveAside.h"

#include <algorithm>
#include <array>
#include <climits>
#include <fmt/format.h>
#include <fstream>
#include <optional>
#include <system_error>

namespace eng::prefs {
namespace {
namespace fs = std::filesystem;
using Value = PreferenceStore::Value;
using Entry = PreferenceStore::Entry;

constexpr std::int64_t kKindInt = 0;
constexpr std::int64_t kKindFloat = 1;
// A pragma takes no bound parameters, so the layout number is also written out in the statement.
constexpr std::int64_t kLayoutVersion = 1;
constexpr const char* kStampLayout = "PRAGMA user_version = 1";
constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL, "
    "CHECK ((kind = 0 AND typeof(value) = 'integer') OR (kind = 1 AND typeof(value) = 'real')))";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kWipe = "DELETE FROM prefs";

// At start-up a previous run may still be closing the file, so opening waits a little for its locks.
// A frame's commit never waits: a locked file is simply retried next frame (only the last save before
// the game closes waits, see waitForLocks).
constexpr int kOpenBusyMs = 1000;

// Failures that say the file cannot be reached right now rather than that its contents are bad. Such
// a file is left where it is: the save inside may be perfectly good.
constexpr std::array kUnreachableCodes{SQLITE_BUSY, SQLITE_LOCKED,   SQLITE_READONLY,
                                       SQLITE_PERM, SQLITE_CANTOPEN, SQLITE_NOMEM,
                                       SQLITE_FULL, SQLITE_IOERR,    SQLITE_AUTH};

bool isDamage(int code) {
    return std::find(kUnreachableCodes.begin(), kUnreachableCodes.end(), code) == kUnreachableCodes.end();
}

bool present(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

std::string quoted(const fs::path& path) {
    return fmt::format("\"{}\"", path.string());
}

std::string quotedList(const std::vector<fs::path>& paths) {
    std::string list;
    for (const fs::path& path : paths)
        list += (list.empty() ? "" : ", ") + quoted(path);
    return list;
}

// SQLite opens any file without complaint, and in WAL mode can serve every page from a leftover -wal
// without ever reading the main file, so junk under the name would go unnoticed. The header settles it.
void checkHeader(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) throw SqlFailure(SQLITE_CANTOPEN, "not a regular file");
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) throw SqlFailure(SQLITE_CANTOPEN, ec.message());
    if (size == 0) return; // SQLite's own empty database: the layout check below decides about it
    constexpr std::string_view kMagic{"SQLite format 3\0", 16};
    std::array<char, kMagic.size()> head{};
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SqlFailure(SQLITE_PERM, "the file cannot be read");
    in.read(head.data(), head.size());
    if (in.gcount() != static_cast<std::streamsize>(head.size()) ||
        std::string_view(head.data(), head.size()) != kMagic)
        throw SqlFailure(SQLITE_NOTADB, "file is not a database");
}

void checkContents(Connection& db) {
    const std::string verdict = db.queryText("PRAGMA quick_check");
    if (verdict != "ok") throw SqlFailure(SQLITE_CORRUPT, "integrity check: " + verdict);
    const std::int64_t version = db.queryInt("PRAGMA user_version");
    if (version == kLayoutVersion) return;
    if (version == 0 && db.queryInt("SELECT count(*) FROM sqlite_schema") == 0)
        throw SqlFailure(SQLITE_CORRUPT, "the file is empty, its saved records are gone");
    throw SqlFailure(SQLITE_FORMAT, fmt::format("unknown layout version {}", version));
}

Connection connect(const fs::path& file, bool existed) {
    if (existed) checkHeader(file);
    Connection db(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    db.setBusyTimeout(kOpenBusyMs);
    if (existed) checkContents(db);
    const std::string mode = db.queryText("PRAGMA journal_mode = WAL");
    if (mode != "wal")
        log::warn(fmt::format("prefs: {} stays in journal mode \"{}\" (no write-ahead log here)",
                              quoted(file), mode));
    db.exec("PRAGMA synchronous = NORMAL");
    if (!existed) {
        db.exec("BEGIN IMMEDIATE");
        try {
            db.exec(kCreateTable);
            db.exec(kStampLayout);
            db.exec("COMMIT");
        } catch (const SqlFailure&) {
            db.rollback();
            throw;
        }
    }
    db.setBusyTimeout(0);
    return db;
}

// The value a stored row holds, or nothing with the reason left in problem.
std::optional<Value> decode(const Statement& row, std::string& problem) {
    const std::int64_t kind = row.columnInt(1);
    const int type = row.columnType(2);
    if (kind == kKindInt && type == SQLITE_INTEGER) {
        const std::int64_t n = row.columnInt(2);
        if (n >= INT_MIN && n <= INT_MAX) return Value{static_cast<int>(n)};
        problem = fmt::format("the int {} is out of range", n);
    } else if (kind == kKindFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
        return Value{static_cast<float>(row.columnReal(2))};
    } else if (kind == kKindInt || kind == kKindFloat) {
        problem = fmt::format("its value does not match its type marker {}", kind);
    } else {
        problem = fmt::format("unknown type marker {}", kind);
    }
    return std::nullopt;
}

// Why a row's key cannot be used, or nothing. The type is asked before the text is read, since reading
// a blob as text would turn it into a text value.
std::optional<std::string> keyProblem(const Statement& row) {
    if (row.columnType(0) != SQLITE_TEXT) return "its key is not text";
    if (!isUtf8(row.columnText(0))) return "its key is not UTF-8 text";
    return std::nullopt;
}

// A row that cannot be used is reported and skipped; it stays in the file until its key is set again.
// Only the first few are named, so a file full of junk rows gives a short log.
std::vector<Entry> readRecords(const Connection& db, const fs::path& file) {
    constexpr int kNamedRejects = 5;
    std::vector<Entry> records;
    int rejected = 0;
    Statement rows(db, kSelectAll);
    while (rows.step()) {
        std::optional<std::string> problem = keyProblem(rows);
        std::string valueProblem;
        std::optional<Value> value = problem ? std::nullopt : decode(rows, valueProblem);
        if (value) {
            records.push_back({std::string(rows.columnText(0)), *value});
            continue;
        }
        if (++rejected > kNamedRejects) continue;
        log::warn(fmt::format("prefs: ignoring the saved record \"{}\" in {}: {}",
                              printable(rows.columnText(0)), quoted(file), problem.value_or(valueProblem)));
    }
    if (rejected > kNamedRejects)
        log::warn(fmt::format("prefs: ignoring {} more unusable saved records in {}",
                              rejected - kNamedRejects, quoted(file)));
    return records;
}

// Reading a file that cannot be written: first a plain read-only connection, which still sees a
// leftover -wal when the -shm beside it can be used; then an immutable one, which needs no -shm (a
// read-only folder cannot hold one) at the cost of reading the main file alone.
std::vector<Entry> readOnly(const fs::path& file) {
    checkHeader(file);
    try {
        Connection db(file, SQLITE_OPEN_READONLY);
        checkContents(db);
        return readRecords(db, file);
    } catch (const SqlFailure&) {
        Connection db = Connection::immutable(file);
        checkContents(db);
        return readRecords(db, file);
    }
}

// A log without its main file would be read back into the next file created under that name.
void setStrayLogAside(const fs::path& file) {
    if (!present(walFileOf(file))) return;
    const MovedAside moved = moveAside(file);
    if (moved.error.empty())
        log::warn(fmt::format("prefs: found {} without its database; moved it aside to {}",
                              quoted(walFileOf(file)), quotedList(moved.moved)));
    else
        log::warn(fmt::format("prefs: found {} without its database and could not move it aside ({})",
                              quoted(walFileOf(file)), moved.error));
}

std::unique_ptr<PrefsFile> reportUnwritable(const fs::path& file, bool existed, const std::string& reason,
                                            std::vector<Entry>& records) {
    if (!existed) {
        log::error(fmt::format("prefs: cannot create {} ({}); settings last only for this session",
                               quoted(file), reason));
        return nullptr;
    }
    try {
        records = readOnly(file);
        log::error(fmt::format("prefs: cannot write {} ({}); read the records in it (count: {}), changes "
                               "last only for this session",
                               quoted(file), reason, records.size()));
    } catch (const SqlFailure&) {
        records.clear();
        log::error(fmt::format(
            "prefs: cannot open {} ({}); starting on defaults, changes last only for this session",
            quoted(file), reason));
    }
    return nullptr;
}
} // namespace

PrefsFile::PrefsFile(const fs::path& file, bool existed)
    : path_(file), db_(connect(file, existed)), upsert_(db_, kUpsert), wipe_(db_, kWipe) {}

std::unique_ptr<PrefsFile> PrefsFile::open(const fs::path& file, std::vector<Entry>& records) {
    records.clear();
    const bool existed = present(file);
    if (!existed) setStrayLogAside(file);
    std::string damage;
    try {
        std::unique_ptr<PrefsFile> store(new PrefsFile(file, existed));
        records = readRecords(store->db_, file);
        log::line(fmt::format("prefs: {} {} (records: {})", existed ? "opened" : "created", quoted(file),
                              records.size()));
        return store;
    } catch (const SqlFailure& failure) {
        records.clear();
        if (!existed || !isDamage(failure.code))
            return reportUnwritable(file, existed, failure.what(), records);
        damage = failure.what();
    }

    const MovedAside moved = moveAside(file);
    if (!moved.error.empty()) {
        log::error(
            fmt::format("prefs: {} is damaged ({}) and could not be moved aside ({}); starting on defaults, "
                        "changes last only for this session",
                        quoted(file), damage, moved.error));
        return nullptr;
    }
    log::warn(fmt::format("prefs: {} was damaged ({}); moved it aside to {} and starting on defaults",
                          quoted(file), damage, quotedList(moved.moved)));
    try {
        return std::unique_ptr<PrefsFile>(new PrefsFile(file, false));
    } catch (const SqlFailure& failure) {
        return reportUnwritable(file, false, failure.what(), records);
    }
}

void PrefsFile::write(bool wipeFirst, std::span<const Change> changes) {
    db_.exec("BEGIN IMMEDIATE");
    try {
        if (wipeFirst) wipe_.run();
        for (const auto& [key, value] : changes) {
            upsert_.bindText(1, key);
            if (const int* n = std::get_if<int>(&value)) {
                upsert_.bindInt(2, kKindInt);
                upsert_.bindInt(3, *n);
            } else {
                upsert_.bindInt(2, kKindFloat);
                upsert_.bindReal(3, std::get<float>(value));
            }
            upsert_.run();
        }
        db_.exec("COMMIT");
    } catch (const SqlFailure&) {
        db_.rollback();
        throw;
    }
}

} // namespace eng::prefs
