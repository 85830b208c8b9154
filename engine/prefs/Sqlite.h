#pragma once
// Owning wrappers over the SQLite C API, used only by the preference file. Every failure throws
// SqlFailure, so the store handles errors at its two boundaries (opening and committing) instead of
// after every call. All SQL text here is fixed by the game; data always travels as bound parameters.
#include <cstdint>
#include <filesystem>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <string_view>

namespace eng::prefs {

struct SqlFailure : std::runtime_error {
    // code is a primary SQLite result code (SQLITE_BUSY, SQLITE_CORRUPT, ...); what() is readable text.
    SqlFailure(int code, const std::string& what);
    int code;
};

// One open database connection; closed when destroyed.
class Connection {
  public:
    Connection(const std::filesystem::path& file, int openFlags);
    // A read-only connection that takes the file as unchanging: it needs no -shm file (so works in a
    // read-only folder) but also ignores any -wal beside the file.
    static Connection immutable(const std::filesystem::path& file);
    Connection(Connection&& other) noexcept;
    Connection& operator=(Connection&&) = delete;
    Connection(const Connection&) = delete;
    ~Connection();

    sqlite3* handle() const { return db_; }
    void setBusyTimeout(int milliseconds);
    // Runs one fixed statement, discarding any rows.
    void exec(const char* sql);
    // The first column of the first row of a fixed query (empty / 0 when there is no row).
    std::string queryText(const char* sql);
    std::int64_t queryInt(const char* sql);
    bool inTransaction() const;
    // Abandons an open transaction after a failed write; never throws.
    void rollback() noexcept;

  private:
    Connection(const char* name, int openFlags);
    sqlite3* db_ = nullptr;
};

// One prepared statement. step() leaves it reset once it reports no more rows or fails, so it can be
// bound and run again.
class Statement {
  public:
    Statement(const Connection& db, const char* sql);
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    void bindText(int index, std::string_view text);
    void bindInt(int index, std::int64_t value);
    void bindReal(int index, double value);
    // True while there is a row to read.
    bool step();
    // Steps to the end, for statements that return no rows.
    void run();

    int columnType(int column) const;
    std::string_view columnText(int column) const;
    std::int64_t columnInt(int column) const;
    double columnReal(int column) const;

  private:
    [[noreturn]] void fail(int rc);
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

} // namespace eng::prefs
