/*
 * Wraps SQLite handles so that object lifetime closes them and failing result codes become
 * SqlFailure. Connection's exec and query helpers each build a short-lived Statement and let
 * step() sort rows, completion and failure. A Statement keeps its connection's raw handle, so it
 * survives a move of the Connection but must be destroyed before the connection closes.
 */
#include "engine/prefs/Sqlite.h"

#include <fmt/format.h>
#include <system_error>
#include <utility>

namespace eng::prefs {
namespace {
std::string describe(sqlite3* db, int rc) {
    const char* text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return text ? text : sqlite3_errstr(rc);
}
// The low byte of an extended result code is its primary code: 266 & 0xff gives 10, SQLITE_IOERR,
// which callers can compare with the plain constants.
[[noreturn]] void throwFrom(sqlite3* db, int rc) {
    throw SqlFailure(rc & 0xff, describe(db, rc));
}
} // namespace

SqlFailure::SqlFailure(int failureCode, const std::string& what)
    : std::runtime_error(what), code(failureCode) {}

Connection::Connection(const std::filesystem::path& file, int openFlags)
    : Connection(reinterpret_cast<const char*>(file.u8string().c_str()), openFlags) {}

Connection Connection::immutable(const std::filesystem::path& file) {
    std::error_code ec;
    std::string uri = "file:";
    for (const char8_t c : std::filesystem::absolute(file, ec).u8string()) {
        // Bytes outside this set are percent-encoded, since a raw '?', '#' or '%' would be read as
        // URI syntax. A space becomes %20.
        const bool plain = (c >= u8'a' && c <= u8'z') || (c >= u8'A' && c <= u8'Z') ||
                           (c >= u8'0' && c <= u8'9') ||
                           std::u8string_view(u8"/-._~").find(c) != std::u8string_view::npos;
        uri +=
            plain ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", static_cast<unsigned>(c));
    }
    uri += "?immutable=1";
    return Connection(uri.c_str(), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
}

Connection::Connection(const char* name, int openFlags) {
    const int rc = sqlite3_open_v2(name, &db_, openFlags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still return a handle that owns the error text, so the text is copied
        // before closing. The destructor does not run when this constructor throws.
        SqlFailure failure(rc & 0xff, describe(db_, rc));
        sqlite3_close(db_);
        db_ = nullptr;
        throw failure;
    }
}

Connection::Connection(Connection&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

Connection::~Connection() {
    // SQLite refuses to close while statements are unfinalized, so an owner must declare its
    // Connection before its Statements. The null left by a move is harmless.
    sqlite3_close(db_);
}

void Connection::setBusyTimeout(int milliseconds) {
    sqlite3_busy_timeout(db_, milliseconds);
}

void Connection::exec(const char* sql) {
    Statement(*this, sql).run();
}

std::string Connection::queryText(const char* sql) {
    Statement query(*this, sql);
    return query.step() ? std::string(query.columnText(0)) : std::string();
}

std::int64_t Connection::queryInt(const char* sql) {
    Statement query(*this, sql);
    return query.step() ? query.columnInt(0) : 0;
}

bool Connection::inTransaction() const {
    return sqlite3_get_autocommit(db_) == 0;
}

void Connection::rollback() noexcept {
    // Some failures make SQLite roll back by itself, and a second ROLLBACK would then be an error.
    if (inTransaction()) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

Statement::Statement(const Connection& db, const char* sql) : db_(db.handle()) {
    const int rc = sqlite3_prepare_v2(db_, sql, -1, &stmt_, nullptr);
    if (rc != SQLITE_OK) throwFrom(db_, rc);
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

void Statement::fail(int rc) {
    sqlite3_reset(stmt_);
    throwFrom(db_, rc);
}

void Statement::bindText(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's view may end before the
    // statement runs.
    const int rc = sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (rc != SQLITE_OK) fail(rc);
}

void Statement::bindInt(int index, std::int64_t value) {
    const int rc = sqlite3_bind_int64(stmt_, index, value);
    if (rc != SQLITE_OK) fail(rc);
}

void Statement::bindReal(int index, double value) {
    const int rc = sqlite3_bind_double(stmt_, index, value);
    if (rc != SQLITE_OK) fail(rc);
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) fail(rc);
    sqlite3_reset(stmt_);
    return false;
}

void Statement::run() {
    while (step()) {
    }
}

int Statement::columnType(int column) const {
    return sqlite3_column_type(stmt_, column);
}

std::string_view Statement::columnText(int column) const {
    // The text is fetched before its length, because the fetch may convert the value. The view
    // lasts only until the next step, reset or finalize.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    const int bytes = sqlite3_column_bytes(stmt_, column);
    return text ? std::string_view(text, static_cast<std::size_t>(bytes)) : std::string_view();
}

std::int64_t Statement::columnInt(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

double Statement::columnReal(int column) const {
    return sqlite3_column_double(stmt_, column);
}

} // namespace eng::prefs
