// The game service that decides what of the entity world is saved to the key/data store and
// when: every 600 s of play, on focus loss and pause, at shutdown; on resume it adds the time
// spent away to the recharge and unlimited-use timers.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/services/AbstractService.h"
#include "framework/services/persistence/ICorePersistenceService.h"
#include "framework/services/persistence/IPersistenceService.h"
#include "platform/core/DateTime.h"
#include "shell/save/MetaSaveData.h"

class SessionData;

namespace Zelt::Framework::Services::Mono {
class IMonoService;
}

class SaveService : public Zelt::Framework::Services::AbstractService {
public:
    // UTC now of the game's time service.
    using Clock = std::function<Platform::DateTime()>;

    static constexpr const char* MetaDataKey = "meta_data";
    static constexpr const char* SessionDataKey = "session_data";
    static constexpr float PeriodicSaveSeconds = 600.0f;

    // The store, the core record and the hub must outlive the service; an empty clock reads
    // DateTime::UtcNow.
    SaveService(Zelt::Framework::Services::IPersistenceService* persistenceService,
                Zelt::Framework::Services::ICorePersistenceService* corePersistenceService,
                Zelt::Framework::Services::Mono::IMonoService* monoService, Clock now = {});
    ~SaveService() override;

    // Adds the pause, focus and update listeners, in that order.
    void OnInit() override;
    // SaveAll, then the listeners are removed.
    void OnDestroy() override;

    // Stamps appVersion and date (UTC) and sets the row, only when launched and not deleted.
    // False when nothing was written, or a flush did not reach the file (the store logged why).
    template <typename T>
    bool Save(const std::string& id, T& data, bool flush) {
        if (!CanSave()) return false;
        Stamp(data);
        return persistenceService->Set(id, data, flush);
    }
    // The row read as T, or nullopt when it does not exist. A row that does not read throws
    // FormatException naming the row.
    template <typename T>
    std::optional<T> Load(const std::string& id) {
        auto text = persistenceService->GetJson(id);
        if (!text) return std::nullopt;
        return Zelt::Framework::Services::JsonText::Read<T>(*text, id);
    }

    // Logs "All data is saved " only when the flush reached the file.
    void SaveAll();
    bool SaveMeta(bool flush);
    std::optional<MetaSaveData> LoadMeta();

    // A finished game (GAME_OVER, END) removes the row instead. Not gated by launch or deletion.
    // The grid is rebuilt from the block views through SessionData::blockLevel.
    void SaveSessionData(SessionData* data, bool flush);
    void RemoveSessionData(bool flush);
    // Null when there is no row.
    std::shared_ptr<SessionData> LoadSessionData();

    // Adds the time spent away to the timers; nothing for a clock that went backwards.
    void AddOfflineTime();
    // The start-up restore's offline step: the seconds from the row's date to now (nothing
    // without a row). Until it has run, AddOfflineTime adds nothing, since the restore counts
    // that absence. Returns the seconds added, 0 when none.
    float RestoreOfflineTime(const MetaSaveData* row);
    // Marks the save deleted, clears the preferences and every row, and quits.
    void DeleteAllAndQuit();
    void SetGameLaunched(bool value) { isGameLaunched = value; }
    // The developer command "reset_game": DeleteAllAndQuit on the registered save service.
    static void ResetGame();
    // The last one built, for ResetGame; null once it is destroyed or the engine is reset.
    static SaveService* registered;

    Platform::DateTime Now() const;

    Zelt::Framework::Services::IPersistenceService* persistenceService;
    float passedTimeSinceLastSave = 0.0f;
    bool isGameLaunched = false;
    bool isDeleted = false;

private:
    bool CanSave() const { return isGameLaunched && !isDeleted; }
    void Stamp(GameSaveData& data) const;
    void OnPause(bool paused);
    void OnFocus(bool focused);
    void OnUpdate();

    Zelt::Framework::Services::ICorePersistenceService* corePersistenceService_;
    Zelt::Framework::Services::Mono::IMonoService* monoService_;
    Clock now_;
    // One absence is added once: a resume counts from the later of the row's date, the pause
    // and the last instant already added.
    float AddOfflineSince(Platform::DateTime from);
    std::optional<Platform::DateTime> pausedAt_;
    std::optional<Platform::DateTime> accountedUntil_;
    bool offlineTimeRestored_ = false;
};
