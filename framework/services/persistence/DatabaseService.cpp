#include "framework/services/persistence/DatabaseService.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sqlite3.h>

#include "framework/logging/Dbg.h"
#include "framework/services/persistence/DatabaseFile.h"
#include "framework/services/persistence/FileStamp.h"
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

// An earlier copy "<prefix>..." in `directory` that holds exactly `text`, if there is one.
std::optional<std::filesystem::path> SameCopyBeside(const std::string& directory, const std::string& prefix,
                                                    const std::string& text) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        if (!path.filename().string().starts_with(prefix)) continue;
        std::error_code sizeError;
        if (!it->is_regular_file(sizeError) || it->file_size(sizeError) != text.size() || sizeError) continue;
        std::ifstream in(path, std::ios::binary);
        std::string chunk(std::size_t{1} << 16, '\0');
        std::size_t at = 0;
        bool same = true;
        while (same && at < text.size() && in.read(chunk.data(), std::streamsize(std::min(chunk.size(), text.size() - at)))) {
            const auto got = std::size_t(in.gcount());
            same = text.compare(at, got, chunk, 0, got) == 0;
            at += got;
        }
        if (same && at == text.size()) return path;
    }
    return std::nullopt;
}

bool IsLockError(const SqliteException& e) { return e.Result() == SQLITE_BUSY || e.Result() == SQLITE_LOCKED; }

// Error texts show the start of a stored text, never all of it.
std::string Excerpt(const std::string& text) {
    constexpr std::size_t Limit = 80;
    return text.size() <= Limit ? text : text.substr(0, Limit) + "…";
}
}  // namespace

DatabaseService::DatabaseService()
    : DatabaseService(Platform::Application::persistentDataPath(), Platform::Application::version()) {}

DatabaseService::DatabaseService(const std::string& directory, std::string appVersion)
    : directory_(directory), path_(directory + "/" + FileName), appVersion_(std::move(appVersion)) {
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    Open();
}

DatabaseService::~DatabaseService() = default;

void DatabaseService::Open() {
    try {
        connection = std::make_unique<DatabaseFile>(path_, false);
    } catch (const SqliteException& e) {
        StartFresh(std::string(e.what()) + ", code " + std::to_string(e.ExtendedResult()));
        return;
    }
    ReadFile(true);
}

void DatabaseService::ReadFile(bool report) {
    std::vector<DatabaseFile::Row> rows;
    try {
        if (!connection->HasTable()) {
            // A new or empty file (a first launch that found the disk full leaves 0 bytes) is an
            // empty store; the first flush creates the table if it cannot be created now.
            try {
                connection->CreateTable();
            } catch (const SqliteException& e) {
                if (IsLockError(e)) throw;
                Dbg::LogWarning("The table of " + path_ + " cannot be created yet (" + e.what() +
                                "); the next save tries again");
            }
        } else if (auto missing = connection->MissingColumns(); !missing.empty()) {
            // Such a table reads but can never be written: treat it as an unreadable file.
            std::string names;
            for (const auto& column : missing) names += (names.empty() ? "" : ", ") + column;
            unread_ = false;
            StartFresh("its table has no column " + names);
            return;
        } else {
            rows = connection->ReadAll();
        }
    } catch (const SqliteException& e) {
        rows.clear();
        if (IsLockError(e)) {
            // Another program holds the file: it stays ours to save to once it is released.
            if (report)
                Dbg::LogError("Save file " + path_ + " is locked by another program (" + e.what() +
                              "); its rows are read once it is released");
            unread_ = true;
            return;
        }
        unread_ = false;
        StartFresh(std::string(e.what()) + ", code " + std::to_string(e.ExtendedResult()));
        return;
    }
    if (unread_) Dbg::LogWarning("Save file " + path_ + " was released; its rows are read now");
    unread_ = false;
    AddRows(std::move(rows), false);
}

bool DatabaseService::TryReadFile() {
    if (!unread_) return true;
    // Start-up asks again every few frames while the splash says it waits: no blocking wait here.
    connection->Connection().BusyTimeout(0);
    ReadFile(false);
    if (connection) connection->Connection().BusyTimeout(SqliteConnection::DefaultBusyTimeoutMs);
    return !unread_;
}

void DatabaseService::StartFresh(const std::string& reason) {
    connection.reset();
    try {
        auto aside = DatabaseFile::MoveAside(path_);
        Dbg::LogError("Save file " + path_ + " cannot be opened as a database (" + reason + "); it was moved to " +
                      aside.string() + " and the game starts with an empty store");
        connection = std::make_unique<DatabaseFile>(path_);
    } catch (const std::exception& again) {
        connection.reset();
        Dbg::LogError("Save file " + path_ + " cannot be opened as a database (" + reason +
                      ") and cannot be replaced (" + again.what() +
                      "); the game starts with an empty store that is not saved");
    }
    if (!connection) connection = std::make_unique<DatabaseFile>(":memory:");
}

void DatabaseService::AddRows(std::vector<DatabaseFile::Row> rows, bool keepExisting) {
    for (auto& row : rows) {
        // Rows set in this run are newer than what a file read late holds.
        if (keepExisting && dbDict.ContainsKey(row.key)) continue;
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
                Dbg::LogWarning("Row \"" + row.key + "\" of " + path_ + " has an unreadable date \"" +
                                Excerpt(*row.date) + "\"; it is kept without a date");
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
    // A stored count may already stand at the top of its range: it stays there.
    item.Version = !old ? 1 : old->Version < std::numeric_limits<std::int32_t>::max() ? old->Version + 1 : old->Version;
    dbDict.Set(key, std::move(item));
}

bool DatabaseService::SetJson(const std::string& key, const std::string& json, bool flush) {
    SetToDict(key, json);
    if (!flush) return true;
    bool ok = Flush();
    SetValue.Invoke(dbDict);
    return ok;
}

std::optional<std::string> DatabaseService::KeepRowAside(const std::string& key) {
    const DatabaseItem* item = dbDict.Find(key);
    if (!item) return std::nullopt;
    namespace fs = std::filesystem;
    const std::string stamp = UtcFileStamp();
    // Keys are the service's own names; anything that could leave the directory is replaced.
    std::string safeKey;
    for (char c : key) safeKey += (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') ? c : '_';
    const std::string text = item->Data.value_or("");
    // A row that stays unreadable over several starts is kept once, not once a start.
    if (auto same = SameCopyBeside(directory_, safeKey + ".unreadable-", text)) return same->string();
    for (int n = 0; n < 1000; ++n) {
        const fs::path target = fs::path(directory_) / (safeKey + ".unreadable-" + stamp + (n ? "-" + std::to_string(n) : ""));
        // "x": never replaces a file that is already there.
        std::FILE* file = std::fopen(target.c_str(), "wx");
        if (!file) {
            if (errno == EEXIST) continue;
            Dbg::LogError("Row \"" + key + "\" cannot be kept aside at " + target.string() + ": " + std::strerror(errno));
            return std::nullopt;
        }
        const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
        const bool closed = std::fclose(file) == 0;
        if (!written || !closed) {
            Dbg::LogError("Row \"" + key + "\" could not be written completely to " + target.string());
            return std::nullopt;
        }
        return target.string();
    }
    return std::nullopt;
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
    try {
        if (unread_) {
            // The file was locked at the start: its rows come in before anything is written over them.
            std::vector<DatabaseFile::Row> stored;
            if (connection->HasTable()) {
                if (auto missing = connection->MissingColumns(); !missing.empty())
                    throw SqliteException(SQLITE_CORRUPT, SQLITE_CORRUPT, "the table lacks columns");
                stored = connection->ReadAll();
            }
            unread_ = false;
            // This run started without the file's rows and will write its own over some of them:
            // the file as it was stays beside it.
            std::string kept;
            try {
                kept = "; the file as it was is kept at " + DatabaseFile::CopyAside(path_, "locked-at-start").string();
            } catch (const std::exception& copyError) {
                kept = std::string("; it could not be copied aside (") + copyError.what() + ")";
            }
            Dbg::LogWarning("Save file " + path_ + " can be read again; its rows that this run did not set are taken in" +
                            kept);
            if (removedAllUnread_) stored.clear();
            std::erase_if(stored, [&](const DatabaseFile::Row& row) { return removedUnread_.count(row.key) > 0; });
            AddRows(std::move(stored), true);
        }
        // After any rows of a file that was locked have come in.
        std::vector<DatabaseFile::Row> rows;
        rows.reserve(dbDict.Count());
        for (const auto& [key, item] : dbDict) rows.push_back({item.Key, item.Data, FormatDate(item.Date), item.Version});
        connection->WriteAll(rows);
        if (removedAllUnread_ || !removedUnread_.empty()) {
            // What was removed while the file was locked goes from the file now.
            if (removedAllUnread_) {
                connection->DropAndCreate();
                connection->WriteAll(rows);
            }
            for (const auto& key : removedUnread_)
                if (!dbDict.ContainsKey(key)) connection->Delete(key);
            removedUnread_.clear();
            removedAllUnread_ = false;
        }
        return true;
    } catch (const SqliteException& e) {
        // The codes were read from the connection when the statement failed, before the rollback.
        Platform::Json::Json data = Platform::Json::Json::object();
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
    // A row removed before the file could be read must not come back from it.
    if (unread_) removedUnread_.insert(key);
    if (!dbDict.Remove(key)) return;
    try {
        connection->Delete(key);
    } catch (const SqliteException& e) {
        Dbg::LogError("Could not delete row \"" + key + "\" from " + path_ + ": " + e.what());
    }
}

void DatabaseService::RemoveAll() {
    dbDict = ItemMap();
    if (unread_) removedAllUnread_ = true;
    try {
        connection->DropAndCreate();
    } catch (const SqliteException& e) {
        Dbg::LogError("Could not clear " + path_ + ": " + e.what());
    }
}

}  // namespace Zelt::Framework::Services
