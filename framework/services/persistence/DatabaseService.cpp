#include "framework/services/persistence/DatabaseService.h"

#include <cstdio>
#include <filesystem>
#include <limits>
#include <sqlite3.h>

#include "framework/logging/Dbg.h"
#include "framework/services/persistence/DatabaseFile.h"
#include "platform/engine/Application.h"

namespace Zelt::Framework::Services {

using Zelt::Framework::Utils::Dbg;

namespace {
constexpr const char* PersistenceColor = "00BFFF";

std::string FormatDate(const Platform::DateTime& date) { return date.ToString("yyyy-MM-dd HH:mm:ss"); }

std::string Hex8(int value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08X", static_cast<unsigned>(value));
    return buf;
}

std::int32_t ClampVersion(std::int64_t v) {
    if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

bool IsLockError(const SqliteException& e) { return e.Result() == SQLITE_BUSY || e.Result() == SQLITE_LOCKED; }
}  // namespace

DatabaseService::DatabaseService()
    : DatabaseService(Platform::Application::persistentDataPath(), Platform::Application::version()) {}

DatabaseService::DatabaseService(const std::string& directory, std::string appVersion)
    : path_(directory + "/" + FileName), appVersion_(std::move(appVersion)) {
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    Open();
}

DatabaseService::~DatabaseService() = default;

void DatabaseService::Open() {
    std::vector<DatabaseFile::Row> rows;
    try {
        connection = std::make_unique<DatabaseFile>(path_);
        rows = connection->ReadAll();
    } catch (const SqliteException& e) {
        connection.reset();
        if (IsLockError(e)) {
            // Another program holds the file: leave it alone and play without saving.
            Dbg::LogError("Save file " + path_ + " is locked by another program (" + e.what() +
                          "); the game starts with an empty store that is not saved");
        } else {
            try {
                auto aside = DatabaseFile::MoveAside(path_);
                Dbg::LogError("Save file " + path_ + " cannot be opened as a database (" + e.what() + ", code " +
                              std::to_string(e.ExtendedResult()) + "); it was moved to " + aside.string() +
                              " and the game starts with an empty store");
                connection = std::make_unique<DatabaseFile>(path_);
            } catch (const std::exception& again) {
                connection.reset();
                Dbg::LogError("Save file " + path_ + " cannot be opened as a database (" + e.what() +
                              ") and cannot be replaced (" + again.what() +
                              "); the game starts with an empty store that is not saved");
            }
        }
        if (!connection) connection = std::make_unique<DatabaseFile>(":memory:");
        rows.clear();
    }

    for (auto& row : rows) {
        DatabaseItem item;
        item.Key = row.key;
        item.Data = std::move(row.data);
        item.Version = ClampVersion(row.version);
        if (row.date) {
            auto parsed = Platform::DateTime::TryParseIso(*row.date);
            if (parsed) {
                item.Date = *parsed;
            } else {
                // A bad date must not cost the row: the value is what matters.
                Dbg::LogWarning("Row \"" + row.key + "\" of " + path_ + " has an unreadable date \"" + *row.date +
                                "\"; it is kept without a date");
            }
        }
        Dbg::Log("registered =>" + item.Key + " " + item.Data.value_or("") + " " + std::to_string(item.Version));
        std::string key = item.Key;  // the item is moved before the key would be read
        dbDict.Set(key, std::move(item));
    }
}

void DatabaseService::OnInit() {
    Status = ServiceStatus::INITIALIZED;
    Dbg::Log(std::string("Initialization of Persistence Service"));
}

void DatabaseService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

bool DatabaseService::Has(const std::string& key) { return dbDict.ContainsKey(key); }

std::optional<std::string> DatabaseService::GetJson(const std::string& key) {
    const DatabaseItem* found = dbDict.Find(key);
    if (!found) return std::nullopt;
    const DatabaseItem& item = *found;
    Dbg::Log("Get =>" + key + " " + item.Data.value_or("") + " " + std::to_string(item.Version));
    return item.Data.value_or("");
}

void DatabaseService::SetToDict(const std::string& key, const std::string& json) {
    const DatabaseItem* old = dbDict.Find(key);
    DatabaseItem item;
    item.Key = key;
    item.Data = json;
    item.Date = Platform::DateTime::Now();
    item.Version = old ? old->Version + 1 : 1;
    dbDict.Set(key, std::move(item));
}

bool DatabaseService::SetJson(const std::string& key, const std::string& json, bool flush) {
    SetToDict(key, json);
    if (!flush) return true;
    bool ok = Flush();
    SetValue.Invoke(dbDict);
    return ok;
}

void DatabaseService::SetAppVersion() {
    Dbg::Log(std::string("SetAppVersion"), PersistenceColor);
    SetToDict(AppVersionKey, JsonText::Write(appVersion_));
}

std::string DatabaseService::FailureMessage(int result, int extendedResult) {
    return "\n<size=25>\n</size><size=80%>Error Code\nx" + Hex8(result) + "x" + Hex8(extendedResult) + "</size>";
}

bool DatabaseService::Flush() {
    Dbg::Log(std::string("Flush"), PersistenceColor);
    SetAppVersion();
    std::vector<DatabaseFile::Row> rows;
    rows.reserve(dbDict.Count());
    for (const auto& [key, item] : dbDict) {
        rows.push_back({item.Key, item.Data, FormatDate(item.Date), item.Version});
    }
    try {
        connection->WriteAll(rows);
        return true;
    } catch (const SqliteException& e) {
        // The codes were read from the connection when the statement failed, before the rollback.
        nlohmann::ordered_json data = nlohmann::ordered_json::object();
        data["error_code"] = e.ExtendedResult();
        std::string message = FailureMessage(e.Result(), e.ExtendedResult());
        Dbg::LogError("Could not save to " + path_ + ": " + e.what() + " (result " + Hex8(e.Result()) +
                      ", extended " + Hex8(e.ExtendedResult()) + "); the file keeps the last saved rows");
        FailedToSaveGame.Invoke(e, message, data);
        if (e.Result() == SQLITE_CORRUPT || e.Result() == SQLITE_NOTADB) ReplaceDamagedFile(e);
        return false;
    }
}

void DatabaseService::ReplaceDamagedFile(const SqliteException& cause) {
    // Retrying on a damaged file would fail forever; every row is still in memory, so a fresh
    // file takes them all at the next flush.
    connection.reset();
    try {
        auto aside = DatabaseFile::MoveAside(path_);
        connection = std::make_unique<DatabaseFile>(path_);
        Dbg::LogError("Save file " + path_ + " is damaged (" + cause.what() + "); it was moved to " + aside.string() +
                      " and the next save writes a new file");
    } catch (const std::exception& e) {
        connection = std::make_unique<DatabaseFile>(":memory:");
        Dbg::LogError("Save file " + path_ + " is damaged (" + cause.what() + ") and cannot be replaced (" + e.what() +
                      "); the game goes on without saving");
    }
}

bool DatabaseService::Load(ItemMap newDbDict) {
    dbDict = std::move(newDbDict);
    return Flush();
}

void DatabaseService::Remove(const std::string& key) {
    if (!dbDict.Remove(key)) return;
    try {
        connection->Delete(key);
    } catch (const SqliteException& e) {
        Dbg::LogError("Could not delete row \"" + key + "\" from " + path_ + ": " + e.what());
    }
}

void DatabaseService::RemoveAll() {
    dbDict = ItemMap();
    try {
        connection->DropAndCreate();
    } catch (const SqliteException& e) {
        Dbg::LogError("Could not clear " + path_ + ": " + e.what());
    }
}

}  // namespace Zelt::Framework::Services
