// Sessions on the core record: the session index, the session's play time and the total play
// time. A return after more than SESSION_THRESHOLD_TIME seconds opens a new session and sends
// "login".
#pragma once

#include <memory>

#include "framework/services/IMonoService.h"
#include "framework/services/analytics/IAnalyticsService.h"
#include "framework/services/persistence/ICorePersistenceService.h"

namespace Zelt::Framework::Services::Analytics {

class SessionManager {
public:
    static constexpr const char* SESSION_INDEX = "session_index";
    static constexpr const char* SESSION_TIME = "session_time";
    static constexpr const char* TOTAL_DURATION = "total_duration";
    static constexpr const char* LAST_SESSION_SAVE = "session_save";
    static constexpr const char* LOGIN = "login";
    static constexpr double SESSION_THRESHOLD_TIME = 1200.0;

    // Registers the session payloads, checks the session (which may send "login") and then,
    // once nothing can fail any more, adds its frame, pause and quit listeners to the hub. The
    // payloads read nothing of a manager whose construction failed or that is gone.
    SessionManager(ICorePersistenceService& corePersistence, IAnalyticsService& analyticsService,
                   Mono::IMonoService& monoService);
    // Detach, so a hub that outlives it never calls into freed memory.
    ~SessionManager();
    SessionManager(const SessionManager&) = delete;
    SessionManager& operator=(const SessionManager&) = delete;

    void SessionCheck();
    void SessionSave();
    void NewSession();
    void OnUpdate();
    void OnPause(bool paused);
    // The quit path saves everything right after the quit listeners, so the session is stored
    // into the record here.
    void OnQuit();
    // Saves the session and takes the listeners off the hub; the owner calls it while the hub is
    // still there.
    void OnDestroy();

    int sessionIndex = 0;
    float sessionTime = 0;
    float totalDuration = 0;

private:
    void SendLoginEvent();
    void Detach();

    IAnalyticsService& analyticsService;
    Mono::IMonoService& monoService;
    ICorePersistenceService& corePersistence;

    // Points at this manager while it is alive; the payload getters hold a copy.
    std::shared_ptr<SessionManager*> self_;
    bool attached_ = false;
};

}  // namespace Zelt::Framework::Services::Analytics
