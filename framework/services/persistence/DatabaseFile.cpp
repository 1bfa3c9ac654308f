/*
 * Reads and writes the rows of one SQLite table and sets whole database files aside under new
 * names. The constructor opens the connection and creates the table only on request, so HasTable
 * and MissingColumns can examine an existing file before it is altered. WriteAll puts its rows
 * into one transaction, while the aside functions work on paths without using a connection.
 */
#include "framework/services/persistence/DatabaseFile.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <system_error>

#include "framework/services/persistence/FileStamp.h"
#include "framework/services/persistence/SqliteConnection.h"
#include "platform/core/Text.h"

namespace Zelt::Framework::Services {

namespace {
// Quotes a name as an SQL identifier. A quote inside the name is not doubled, so this is meant for
// fixed names such as TableName, while values are bound as parameters.
std::string Quoted(const char* name) { return std::string("\"") + name + "\""; }
}  // namespace

DatabaseFile::DatabaseFile(const std::string& path, bool createTable)
    : connection_(std::make_unique<SqliteConnection>(path)) {
    if (createTable) CreateTable();
}

void DatabaseFile::CreateTable() { connection_->Execute(CreateTableSql); }

bool DatabaseFile::HasTable() {
    auto stmt = connection_->Prepare("select count(*) from sqlite_master where type = 'table' and name = ?");
    stmt.BindText(1, TableName);
    // A count yields a row even when nothing matches, so a missing table shows up as 0 and not as
    // an absent row.
    return stmt.Step() && stmt.ColumnInt(0) > 0;
}

std::vector<std::string> DatabaseFile::MissingColumns() {
    // Starts with the full list and strikes off what the table has. For a table with only key and
    // DATA, Date and Version remain; a table that does not exist returns no rows, so all four do.
    std::vector<std::string> missing{"Key", "Data", "Date", "Version"};
    auto stmt = connection_->Prepare("pragma table_info(" + Quoted(TableName) + ")");
    while (stmt.Step()) {
        // In the result of table_info, column 1 holds the column's name. Case is ignored because
        // SQLite ignores it in column names.
        const std::string name = stmt.ColumnText(1).value_or("");
        std::erase_if(missing, [&](const std::string& column) { return Platform::EqualsIgnoreCase(column, name); });
    }
    return missing;
}

DatabaseFile::~DatabaseFile() = default;

const std::string& DatabaseFile::Path() const { return connection_->Path(); }

std::vector<DatabaseFile::Row> DatabaseFile::ReadAll() {
    std::vector<Row> rows;
    auto stmt = connection_->Prepare("select \"Key\", \"Data\", \"Date\", \"Version\" from " + Quoted(TableName));
    while (stmt.Step()) {
        Row row;
        row.key = stmt.ColumnText(0).value_or("");
        // Data and date stay optional, so a null in the table is kept apart from an empty text; a
        // null key becomes an empty one.
        row.data = stmt.ColumnText(1);
        row.date = stmt.ColumnText(2);
        row.version = stmt.ColumnInt(3);
        rows.push_back(std::move(row));
    }
    return rows;
}

void DatabaseFile::WriteAll(const std::vector<Row>& rows) {
    // Takes the write lock at once, so a locked database fails here, before any row is written. It
    // stands outside the try because a failed begin leaves no transaction to undo.
    connection_->Execute("begin immediate transaction");
    try {
        // A failed drop-and-create may have left no table; a flush must still land.
        connection_->Execute(CreateTableSql);
        // Rows already in the table but absent from the list stay there; removing one takes
        // Delete.
        auto stmt = connection_->Prepare("insert or replace into " + Quoted(TableName) +
                                         "(\"Key\",\"Data\",\"Date\",\"Version\") values (?,?,?,?)");
        for (const auto& row : rows) {
            stmt.BindText(1, row.key);
            // SQLite keeps bound values across a plain reset, so null is bound explicitly to stop
            // a row from taking over its predecessor's text.
            if (row.data) stmt.BindText(2, *row.data); else stmt.BindNull(2);
            if (row.date) stmt.BindText(3, *row.date); else stmt.BindNull(3);
            stmt.BindInt(4, row.version);
            stmt.Step();
            // Makes the statement ready for the next row and leaves it inactive by the time of the
            // commit.
            stmt.Reset();
        }
        connection_->Execute("commit");
    } catch (const SqliteException&) {
        // The exception already holds the failing statement's codes; SQLite may have rolled
        // back by itself (disk full does), so only roll back a transaction still open.
        if (!sqlite3_get_autocommit(connection_->Handle())) {
            // A failing rollback is swallowed so that the caller receives the original error.
            try {
                connection_->Execute("rollback");
            } catch (const SqliteException&) {
            }
        }
        throw;
    }
}

void DatabaseFile::Delete(const std::string& key) {
    auto stmt = connection_->Prepare("delete from " + Quoted(TableName) + " where " + Quoted(KeyColumn) + " = ?");
    stmt.BindText(1, key);
    // Deleting a key that is not there changes nothing and is no error.
    stmt.Step();
}

void DatabaseFile::DropAndCreate() {
    // Removes every row along with the table. The create is a separate statement, so a failure
    // between the two leaves no table until WriteAll creates it.
    connection_->Execute("drop table if exists " + Quoted(TableName));
    connection_->Execute(CreateTableSql);
}

namespace {
std::filesystem::path FreeNameBeside(const std::filesystem::path& path, const std::string& tag) {
    namespace fs = std::filesystem;
    const std::string stamp = UtcFileStamp();
    std::error_code ec;
    // Counts up until a name is free: for save.db and the tag unreadable the first try is
    // save.db.unreadable- plus the stamp, the next has -1 added, then -2.
    for (int n = 0;; ++n) {
        fs::path target = path.parent_path() / (path.filename().string() + "." + tag + "-" + stamp +
                                                (n ? "-" + std::to_string(n) : ""));
        // The journal name must be free too, because SQLite would take a leftover journal of that
        // name as belonging to the file placed here.
        fs::path journal = target;
        journal += "-journal";
        if (!fs::exists(target, ec) && !fs::exists(journal, ec)) return target;
    }
}
}  // namespace

std::filesystem::path DatabaseFile::CopyAside(const std::filesystem::path& path, const std::string& tag) {
    // The original stays where it is; only the database file itself is copied.
    const auto target = FreeNameBeside(path, tag);
    std::filesystem::copy_file(path, target);  // throws filesystem_error; never overwrites
    return target;
}

std::filesystem::path DatabaseFile::MoveAside(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    const fs::path target = FreeNameBeside(path, "unreadable");
    std::error_code ec;
    // The database moves before its journal, so if this throws, both are still together under the
    // old name.
    fs::rename(path, target);  // throws filesystem_error when it cannot be moved
    // A leftover journal belongs to the bad file; left in place it would be replayed into the new one.
    fs::path oldJournal = path;
    oldJournal += "-journal";
    if (fs::exists(oldJournal, ec)) {
        fs::path newJournal = target;
        newJournal += "-journal";
        fs::rename(oldJournal, newJournal, ec);
    }
    return target;
}

}  // namespace Zelt::Framework::Services
