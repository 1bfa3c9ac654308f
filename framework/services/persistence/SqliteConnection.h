// Thin RAII wrapper over one SQLite connection and its prepared statements; every failure
// becomes a SqliteException carrying the codes read at the moment of the failure.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Exceptions.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Zelt::Framework::Services {

class SqliteException : public Platform::Exception {
public:
    SqliteException(int result, int extendedResult, const std::string& message)
        : Platform::Exception(message), result_(result), extendedResult_(extendedResult) {}
    const char* TypeName() const noexcept override { return "SQLiteException"; }
    // Primary result code (SQLITE_FULL is 13).
    int Result() const noexcept { return result_; }
    // Extended result code, read from the connection before anything else ran on it.
    int ExtendedResult() const noexcept { return extendedResult_; }

private:
    int result_;
    int extendedResult_;
};

class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const std::string& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Parameters are 1-based, as in SQLite.
    void BindText(int index, const std::string& value);
    void BindNull(int index);
    void BindInt(int index, std::int64_t value);
    // One step: true while a row is available, false when done.
    bool Step();
    void Reset();

    std::optional<std::string> ColumnText(int column) const;
    std::int64_t ColumnInt(int column) const;
    bool ColumnIsNull(int column) const;

private:
    [[noreturn]] void Fail(int rc) const;
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

class SqliteConnection {
public:
    // Opens read-write, creating the file when missing.
    explicit SqliteConnection(const std::string& path);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    void Execute(const std::string& sql);
    SqliteStatement Prepare(const std::string& sql) { return SqliteStatement(db_, sql); }
    int ExtendedErrorCode() const;
    // How long a statement waits for another connection's lock before it fails with SQLITE_BUSY.
    void BusyTimeout(int milliseconds);
    static constexpr int DefaultBusyTimeoutMs = 2000;
    sqlite3* Handle() const { return db_; }
    const std::string& Path() const { return path_; }

private:
    sqlite3* db_ = nullptr;
    std::string path_;
};

}  // namespace Zelt::Framework::Services
