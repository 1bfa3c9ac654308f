// Sessions on the core record: the session index, the session's play time and the total play
// time. A return after more than SESSION_THRESHOLD_TIME seconds opens a new session and sends
// "login".
#pragma once

#include "framework/hub/IMonoService.h"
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

    // Adds its frame and pause listeners to the hub, registers the session payloads and checks
    // the session (which may send "login").
    SessionManager(ICorePersistenceService& corePersistence, IAnalyticsService& analyticsService,
                   Mono::IMonoService& monoService);
    // Takes its listeners off the hub, so a hub that outlives it never calls into freed memory.
    ~SessionManager();
    SessionManager(const SessionManager&) = delete;
    SessionManager& operator=(const SessionManager&) = delete;

    void SessionCheck();
    void SessionSave();
    void NewSession();
    void OnUpdate();
    void OnPause(bool paused);
    void OnDestroy();

    int sessionIndex = 0;
    float sessionTime = 0;
    float totalDuration = 0;

private:
    void SendLoginEvent();

    IAnalyticsService& analyticsService;
    Mono::IMonoService& monoService;
    ICorePersistenceService& corePersistence;
};

}  // namespace Zelt::Framework::Services::Analytics
