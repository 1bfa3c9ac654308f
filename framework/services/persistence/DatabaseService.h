// The key/data store over the SQLite file "gameDB": every row lives in memory, reads never touch
// the file, and a flush writes all rows in one transaction.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/services/persistence/DatabaseFile.h"

#include "framework/services/AbstractService.h"
#include "framework/services/persistence/DatabaseItem.h"
#include "framework/services/persistence/IPersistenceService.h"
#include "framework/services/persistence/SqliteConnection.h"
#include "platform/core/Event.h"
#include "platform/core/OrderedMap.h"
#include "platform/json/JsonObject.h"

namespace Zelt::Framework::Services {

class DatabaseFile;

class DatabaseService : public AbstractService, public IPersistenceService {
public:
    static constexpr const char* AppVersionKey = "app_version";
    static constexpr const char* FileName = "gameDB";

    using ItemMap = Platform::OrderedMap<std::string, DatabaseItem>;

    // The file "gameDB" in the engine's persistent-data directory, stamped with the
    // application's version.
    DatabaseService();
    // The same store in another directory; used by tests and tools.
    DatabaseService(const std::string& directory, std::string appVersion);
    ~DatabaseService() override;

    void OnInit() override;
    void OnDestroy() override;

    bool Has(const std::string& key) override;
    void Remove(const std::string& key) override;
    void RemoveAll() override;
    std::optional<std::string> GetJson(const std::string& key) override;
    bool SetJson(const std::string& key, const std::string& json, bool flush) override;
    // "<key>.unreadable-<UTC stamp>[-n]" in the store's directory; an earlier copy of the same
    // text is reused.
    std::optional<std::string> KeepRowAside(const std::string& key) override;

    // The live map itself, not a copy.
    ItemMap& GetAll() { return dbDict; }
    bool Load(ItemMap newDbDict);
    // Writes every row; false (with an error line and FailedToSaveGame) when the file refused it.
    bool Flush() override;
    void SetAppVersion();

    // The file was locked by another program when the service started, so its rows are not in
    // memory yet. Start-up waits (TryReadFile) before anything reads or sets a row: a row this
    // run made from nothing must never replace one the file holds.
    bool FileLocked() const { return unread_; }
    // Reads the rows of a file that was locked at the start; true once they are in (or the file
    // turned out unreadable and was kept aside), false while it is still locked.
    bool TryReadFile();

    const std::string& FilePath() const { return path_; }
    DatabaseFile& File() { return *connection; }

    // Raised after a flushing Set, with the whole map (also when that flush failed).
    Platform::Event<const ItemMap&> SetValue;
    // (the SQLite error, the message shown to the player, {"error_code": ..} data)
    Platform::Event<const SqliteException&, const std::string&, const Platform::Json::Json&> FailedToSaveGame;

    // "\n<size=25>\n</size><size=80%>Error Code\nx0000000Dx0000000D</size>" for a full disk.
    static std::string FailureMessage(int result, int extendedResult);

private:
    void Open();
    // Reads the file's rows; leaves unread_ set when it is locked (logged when `report`).
    void ReadFile(bool report);
    void SetToDict(const std::string& key, const std::string& json);
    void ReplaceDamagedFile(const SqliteException& cause);
    // Moves the file at path_ aside and opens a new one there (in memory when that fails).
    void StartFresh(const std::string& reason);
    // keepExisting: rows already in memory win over the file's.
    void AddRows(std::vector<DatabaseFile::Row> rows, bool keepExisting);

    std::unique_ptr<DatabaseFile> connection;
    ItemMap dbDict;
    std::string directory_;
    std::string path_;
    std::string appVersion_;
    // The file was locked when the service started: its rows are still to be read.
    bool unread_ = false;
    // Removals made before that read, applied to the file once it can be written.
    std::set<std::string> removedUnread_;
    bool removedAllUnread_ = false;
};

}  // namespace Zelt::Framework::Services
