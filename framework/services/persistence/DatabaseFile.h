// The SQLite side of the key/data store: one file, one table "DatabaseItem". Table and column
// names come only from the constants here; keys and values are always bound parameters.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Zelt::Framework::Services {

class SqliteConnection;

class DatabaseFile {
public:
    static constexpr const char* TableName = "DatabaseItem";
    static constexpr const char* KeyColumn = "Key";
    // Exactly as the file has always been created; the line breaks and blanks are part of it.
    static constexpr const char* CreateTableSql =
        "create table if not exists \"DatabaseItem\"(\n"
        "\"Key\" varchar primary key not null ,\n"
        "\"Data\" varchar ,\n"
        "\"Date\" datetime ,\n"
        "\"Version\" integer )";

    // One row as the file holds it; the date stays text until the service reads it.
    struct Row {
        std::string key;
        std::optional<std::string> data;
        std::optional<std::string> date;
        std::int64_t version = 0;
    };

    // Opens or creates the file (":memory:" for a store that is never saved) and, unless told
    // not to, creates the table when missing. Throws SqliteException when the file cannot be used.
    explicit DatabaseFile(const std::string& path, bool createTable = true);
    ~DatabaseFile();

    // Whether the file holds the table (reads the schema, so a locked or damaged file throws).
    bool HasTable();
    void CreateTable();
    // The columns of Key, Data, Date and Version that the table lacks.
    std::vector<std::string> MissingColumns();
    std::vector<Row> ReadAll();
    // All rows in one transaction, which takes the write lock when it begins (so the busy wait
    // covers a second program on the same file); on failure the transaction is rolled back and the
    // SqliteException (with the codes of the failing statement) is rethrown.
    void WriteAll(const std::vector<Row>& rows);
    // Deletes one row at once, outside any transaction.
    void Delete(const std::string& key);
    // Drops the table and creates it again, at once.
    void DropAndCreate();

    const std::string& Path() const;
    SqliteConnection& Connection() { return *connection_; }

    // Renames a file that cannot be used (and its rollback journal) to a free name beside it;
    // returns the new path of the file. Never overwrites anything.
    static std::filesystem::path MoveAside(const std::filesystem::path& path);
    // Copies the file to "<name>.<tag>-<UTC stamp>[-n]" beside it; never overwrites anything.
    static std::filesystem::path CopyAside(const std::filesystem::path& path, const std::string& tag);

private:
    std::unique_ptr<SqliteConnection> connection_;
};

}  // namespace Zelt::Framework::Services
