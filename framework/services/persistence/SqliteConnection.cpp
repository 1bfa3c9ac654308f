/*
 * Opens a SQLite database, runs SQL on it and turns failing result codes into exceptions. A
 * connection prepares statements; a statement is bound, stepped, read by column while Step returns
 * true, then reset before it is bound again. Statements borrow the raw connection handle to look
 * up error details, so finish with them before the connection is destroyed.
 */
#include "framework/services/persistence/SqliteConnection.h"

#include <sqlite3.h>

namespace Zelt::Framework::Services {

namespace {
[[noreturn]] void Throw(sqlite3* db, int rc) {
    // Codes are read first: any later call on the connection may overwrite them.
    int extended = db ? sqlite3_extended_errcode(db) : rc;
    std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    // The low byte of an extended code is its primary code: 2067 (a unique constraint) & 0xFF
    // gives 19 (SQLITE_CONSTRAINT).
    throw SqliteException(rc & 0xFF, extended, message);
}
}  // namespace

SqliteStatement::SqliteStatement(sqlite3* db, const std::string& sql) : db_(db) {
    int rc = sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        // The destructor does not run when a constructor throws, so cleanup happens here. After a
        // failed prepare the pointer is null and finalize does nothing, which leaves the error
        // details intact for Throw.
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        Throw(db_, rc);
    }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

void SqliteStatement::Fail(int rc) const { Throw(db_, rc); }

void SqliteStatement::BindText(int index, const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so value may be a temporary. The
    // explicit size keeps embedded zero bytes.
    int rc = sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) Fail(rc);
}

void SqliteStatement::BindNull(int index) {
    int rc = sqlite3_bind_null(stmt_, index);
    if (rc != SQLITE_OK) Fail(rc);
}

void SqliteStatement::BindInt(int index, std::int64_t value) {
    int rc = sqlite3_bind_int64(stmt_, index, value);
    if (rc != SQLITE_OK) Fail(rc);
}

bool SqliteStatement::Step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Fail never returns, so no return value is needed after it.
    Fail(rc);
}

void SqliteStatement::Reset() {
    // Reset repeats the error of the last step, which Step has already thrown, so its result is
    // ignored. Bindings survive a reset; clearing them makes parameters NULL until bound again.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

std::optional<std::string> SqliteStatement::ColumnText(int column) const {
    if (sqlite3_column_type(stmt_, column) == SQLITE_NULL) return std::nullopt;
    // Text is fetched before the size because fetching may convert the value, and the size must
    // describe the converted text.
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    int size = sqlite3_column_bytes(stmt_, column);
    return std::string(text ? text : "", static_cast<std::size_t>(size));
}

std::int64_t SqliteStatement::ColumnInt(int column) const { return sqlite3_column_int64(stmt_, column); }

bool SqliteStatement::ColumnIsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

SqliteConnection::SqliteConnection(const std::string& path) : path_(path) {
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle. Its codes and message are copied out before
        // the close frees them.
        int extended = db_ ? sqlite3_extended_errcode(db_) : rc;
        std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw SqliteException(rc & 0xFF, extended, message);
    }
    // From here on calls return extended codes, which is why Throw masks them.
    sqlite3_extended_result_codes(db_, 1);
    // Another instance of the game flushing at the same moment should delay us, not fail us.
    sqlite3_busy_timeout(db_, DefaultBusyTimeoutMs);
}

void SqliteConnection::BusyTimeout(int milliseconds) { sqlite3_busy_timeout(db_, milliseconds); }

SqliteConnection::~SqliteConnection() { sqlite3_close_v2(db_); }

void SqliteConnection::Execute(const std::string& sql) {
    char* error = nullptr;
    int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
    sqlite3_free(error);
    if (rc != SQLITE_OK) Throw(db_, rc);
}

int SqliteConnection::ExtendedErrorCode() const { return db_ ? sqlite3_extended_errcode(db_) : 0; }

}  // namespace Zelt::Framework::Services
