/*
 * Measures play time and decides whether a start or a resume continues the stored session or opens
 * a new one. The constructor registers the session payload, runs SessionCheck and only then
 * attaches to the frame, pause and quit callbacks. Frame updates change the counters in memory;
 * SessionSave persists them on a new session, a pause, a quit and OnDestroy.
 */
#include "framework/services/analytics/SessionManager.h"

#include <memory>
#include <string>

#include "framework/logging/Dbg.h"
#include "framework/logging/LogColor.h"
#include "framework/services/analytics/DeviceFacts.h"
#include "platform/core/DateTime.h"
#include "platform/engine/Time.h"
#include "platform/json/Json.h"

namespace Zelt::Framework::Services::Analytics {

using Utils::Dbg;
using Utils::LogColor;

namespace {
// Adding and removing both build their listener through these helpers, so both name the same
// method and object.
Mono::Listener UpdateListener(SessionManager* self) { return Mono::Listener::Bind<&SessionManager::OnUpdate>(self); }
Mono::BoolListener PauseListener(SessionManager* self) {
    return Mono::BoolListener::Bind<&SessionManager::OnPause>(self);
}
Mono::Listener QuitListener(SessionManager* self) { return Mono::Listener::Bind<&SessionManager::OnQuit>(self); }
std::string SessionText(int index, float time) {
    return "[{index : " + std::to_string(index) + ",{time : " + Platform::FormatFloat(time) + "}]";
}
}  // namespace

SessionManager::SessionManager(ICorePersistenceService& corePersistence, IAnalyticsService& analyticsService,
                               Mono::IMonoService& monoService)
    : analyticsService(analyticsService),
      monoService(monoService),
      corePersistence(corePersistence),
      self_(std::make_shared<SessionManager*>(this)) {
    // The service offers no way to remove a payload entry, so these functions can outlive the
    // manager. They share a cell holding its address and return an empty Value once the cell is
    // null.
    auto field = [self = self_](auto read) {
        return [self, read] { return *self ? read(**self) : Platform::Value(); };
    };
    analyticsService.AddToEventPayload(SESSION_INDEX, field([](SessionManager& m) { return Platform::Value(m.sessionIndex); }));
    analyticsService.AddToEventPayload(SESSION_TIME, field([](SessionManager& m) { return Platform::Value(m.sessionTime); }));
    analyticsService.AddToEventPayload(TOTAL_DURATION,
                                       field([](SessionManager& m) { return Platform::Value(m.totalDuration); }));
    // No destructor runs for a constructor that throws, so the cell is cleared by hand; the
    // registered functions would otherwise keep a dangling address.
    try {
        SessionCheck();
    } catch (...) {
        *self_ = nullptr;
        throw;
    }
    // Attached last, so a failed SessionCheck leaves no listener behind.
    monoService.AddUpdateListener(UpdateListener(this));
    monoService.AddPauseListener(PauseListener(this));
    monoService.AddApplicationQuitListener(QuitListener(this));
    attached_ = true;
}

SessionManager::~SessionManager() {
    *self_ = nullptr;
    Detach();
}

void SessionManager::Detach() {
    // Both OnDestroy and the destructor come here; the flag turns the second call into a no-op.
    if (!attached_) return;
    attached_ = false;
    monoService.RemoveUpdateListener(UpdateListener(this));
    monoService.RemovePauseListener(PauseListener(this));
    monoService.RemoveApplicationQuitListener(QuitListener(this));
}

void SessionManager::SessionCheck() {
    // On a resume this replaces the counters in memory with those saved at the pause.
    sessionIndex = corePersistence.Get<int>(SESSION_INDEX, 0);
    sessionTime = corePersistence.Get<float>(SESSION_TIME, 0.f);
    totalDuration = corePersistence.Get<float>(TOTAL_DURATION, 0.f);
    // With no stored time, MinValue makes the gap huge, so a first run goes from index 0 to
    // session 1.
    const auto lastSave = corePersistence.Get<Platform::DateTime>(LAST_SESSION_SAVE, Platform::DateTime::MinValue());
    // A gap exactly equal to the threshold still continues the session.
    if ((Platform::DateTime::Now() - lastSave).TotalSeconds() > SESSION_THRESHOLD_TIME) {
        NewSession();
        Dbg::Log("New session!  " + SessionText(sessionIndex, sessionTime), LogColor::DEEP_SKY_BLUE);
    } else {
        Dbg::Log("Session recovered!  " + SessionText(sessionIndex, sessionTime), LogColor::DEEP_SKY_BLUE);
    }
}

void SessionManager::SessionSave() {
    corePersistence.Set(SESSION_INDEX, sessionIndex);
    corePersistence.Set(SESSION_TIME, sessionTime);
    corePersistence.Set(TOTAL_DURATION, totalDuration);
    // The next SessionCheck measures its gap from this moment.
    corePersistence.Set(LAST_SESSION_SAVE, Platform::DateTime::Now());
}

void SessionManager::NewSession() {
    sessionIndex += 1;
    // totalDuration is left alone, as it adds up across sessions.
    sessionTime = 0;
    // Index and time are set beforehand, so the login event already reports the new session. If
    // sending throws, SessionSave is skipped and the stored session stays as it was.
    SendLoginEvent();
    SessionSave();
}

void SessionManager::OnUpdate() {
    // Scaled frame time: a change of the time scale changes the measured play time.
    const float delta = Platform::Time::deltaTime();
    sessionTime += delta;
    totalDuration += delta;
}

void SessionManager::OnPause(bool paused) {
    if (paused) SessionSave();
    else SessionCheck();
}

void SessionManager::OnQuit() { SessionSave(); }

void SessionManager::OnDestroy() {
    SessionSave();
    Detach();
}

void SessionManager::SendLoginEvent() {
    // Read afresh for each new session, so the battery values are current.
    const DeviceFacts facts = DeviceFacts::Read();
    EventData data;
    data.Add("battery_level", facts.batteryLevel);
    data.Add("battery_status", facts.batteryStatus);
    data.Add("device_model", facts.deviceModel);
    data.Add("device_type", facts.deviceType);
    data.Add("device_unique_identifier", facts.deviceUniqueIdentifier);
    data.Add("graphics_memory_size", facts.graphicsMemorySize);
    data.Add("operating_system", facts.operatingSystem);
    data.Add("system_memory_size", facts.systemMemorySize);
    // Goes out as an ordinary custom event, so it gets both payloads and raises the event index.
    analyticsService.TrackCustomEvent(LOGIN, data);
}

}  // namespace Zelt::Framework::Services::Analytics
