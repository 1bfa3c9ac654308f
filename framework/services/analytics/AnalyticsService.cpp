/*
 * Hands each event to the adapters in turn, together with two maps of payload functions that are
 * evaluated when an adapter reads them. OnInit works in a fixed order: adapters, common payload,
 * then the session manager, whose constructor can already send an event that needs the other two.
 * The event index is loaded from persistence on construction and written back after a custom event
 * has gone through.
 */
#include "framework/services/analytics/AnalyticsService.h"

#include <charconv>
#include <cstdlib>
#include <fstream>

#include "framework/logging/Dbg.h"
#include "framework/logging/LogColor.h"
#include "framework/services/analytics/AnalyticsSettings.h"
#include "framework/services/analytics/SessionManager.h"
#include "framework/settings/CoreSettings.h"
#include "platform/core/DateTime.h"
#include "platform/engine/Application.h"

namespace Zelt::Framework::Services::Analytics {

using Utils::Dbg;
using Utils::LogColor;

namespace {
// A whole number (int32) or 0, as the build number is read.
int ParseBuildNumber(const std::string& text) {
    int value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // std::from_chars accepts a minus sign but no plus, so a leading plus is stepped over: "+42"
    // gives 42.
    if (first != last && *first == '+') ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    // The whole text must be consumed: "42b" stops at the b and gives 0, as do an empty text, a
    // lone "+" and a number outside the int range.
    if (error != std::errc() || end != last || first == last) return 0;
    return value;
}

std::string ZoneId() {
    // POSIX allows a colon in front of the name, so ":Europe/Berlin" becomes "Europe/Berlin". An
    // unset or empty TZ falls through to the file.
    if (const char* tz = std::getenv("TZ"); tz && *tz) return *tz == ':' ? std::string(tz + 1) : std::string(tz);
    std::ifstream in("/etc/timezone");
    std::string id;
    // If the file cannot be opened, id stays empty and LocalTimeZoneName prints the offset alone.
    std::getline(in, id);
    return id;
}
}  // namespace

AnalyticsService::AnalyticsService(ICorePersistenceService& corePersistence, Att::IAttService& attService,
                                   Mono::IMonoService& monoService,
                                   std::vector<std::shared_ptr<IAnalyticsAdapter>> adapters)
    : adapters(std::move(adapters)),
      corePersistence(corePersistence),
      monoService(monoService),
      attService(attService) {
    settings = AnalyticsSettings::Instance();
    // A missing asset is only logged; construction goes on and GetSettings returns null.
    if (!settings) Dbg::LogError("Could not find Zelt Analytics Settings at Resources/ZeltAnalyticsSettings");
    eventIndex = corePersistence.Get<int>(EVENT_INDEX, 1);
}

// Defined here because the header only forward-declares SessionManager, and unique_ptr needs the
// complete type to delete it.
AnalyticsService::~AnalyticsService() = default;

void AnalyticsService::OnInit() {
    // Adapters may register event payload keys of their own here. They come before AddPayloads, so
    // on a clash the adapter's entry is the one kept.
    for (const auto& adapter : adapters) adapter->Initialize(this);
    AddPayloads();
    // The constructor may send the login event through this service. Until it returns,
    // sessionManager is still null and the session getters give 0, while the payload functions
    // read the new manager directly.
    sessionManager = std::make_unique<SessionManager>(corePersistence, *this, monoService);
    Status = ServiceStatus::INITIALIZED;
}

void AnalyticsService::OnDestroy() {
    // The manager saves and detaches but is not deleted yet, so the session getters keep returning
    // its last values.
    if (sessionManager) sessionManager->OnDestroy();
    Status = ServiceStatus::DESTROYED;
}

void AnalyticsService::AddPayloads() {
    // These values are read once and captured by copy; the index, tracking status, timestamps and
    // zone below are worked out again on each call.
    const Platform::Value appName(Platform::Application::productName());
    const Platform::Value appVersion(Platform::Application::version());
    const Platform::Value bundleId(Platform::Application::identifier());
    const auto* core = Core::CoreSettings::Instance();
    const Platform::Value buildNo(core ? ParseBuildNumber(core->buildNumber) : 0);

    AddToEventPayload(EVENT_INDEX, [this] { return Platform::Value(eventIndex); });
    AddToEventPayload("app_name", [appName] { return appName; });
    AddToEventPayload("app_version", [appVersion] { return appVersion; });
    AddToEventPayload("bundle_id", [bundleId] { return bundleId; });
    AddToEventPayload("build_no", [buildNo] { return buildNo; });
    AddToEventPayload("platform", [] { return Platform::Value("android"); });
    AddToEventPayload("is_prod", [] { return Platform::Value(true); });
    AddToEventPayload("att_status",
                      [this] { return Platform::Value(Att::ToString(attService.GetAuthorizationTrackingStatus())); });
    AddToEventPayload("local_timestamp", [] { return Platform::Value(Platform::DateTime::Now()); });
    AddToEventPayload("utc_timestamp", [] { return Platform::Value(Platform::DateTime::UtcNow()); });
    AddToEventPayload("user_tz", [] { return Platform::Value(LocalTimeZoneName()); });
}

void AnalyticsService::AddToPayload(const std::string& key, PayloadValue value) {
    if (payloadData.ContainsKey(key)) return;
    // The function is called once at registration, just for the log line. It must therefore be
    // callable already, and if it throws, the key is not added.
    const Platform::Value now = value ? value() : Platform::Value();
    Dbg::Log("Payload added=> [" + key + " " + now.ToString() + "]", LogColor::DEEP_SKY_BLUE);
    payloadData.Add(key, std::move(value));
}

void AnalyticsService::AddToEventPayload(const std::string& key, PayloadValue value) {
    // Checked first, so an ignored duplicate is neither evaluated nor logged.
    if (eventPayloadData.ContainsKey(key)) return;
    const Platform::Value now = value ? value() : Platform::Value();
    Dbg::Log("Event Payload added=> [" + key + " " + now.ToString() + "]", LogColor::TEAL);
    eventPayloadData.Add(key, std::move(value));
}

void AnalyticsService::TrackCustomEvent(const std::string& eventName, const EventData& eventData) {
    for (const auto& adapter : adapters) adapter->TrackCustomEvent(eventName, eventData, eventPayloadData, payloadData);
    // Runs after the adapters, so payloads read during the loop still carry the old index: with
    // nothing stored, the first event reports 1 and 2 is saved for the next.
    IncreaseEventIndex();
    std::string parameters;
    for (const auto& [key, value] : eventData) {
        if (!parameters.empty()) parameters += ", ";
        parameters += "{" + key + " : " + value.ToString() + "}";
    }
    Dbg::Log("Send Custom => [Name : " + eventName + "] ,[Parameters: " + parameters + "]", LogColor::DEEP_SKY_BLUE);
}

// Passes on the name alone, and leaves the event index unchanged.
void AnalyticsService::TrackMMPEvent(const std::string& eventName) {
    for (const auto& adapter : adapters) adapter->TrackMMPEvent(eventName);
    Dbg::Log("Send MMP => [Name : " + eventName + "]", LogColor::DEEP_SKY_BLUE);
}

void AnalyticsService::IncreaseEventIndex() {
    // Adding 1 to INT_MAX would be signed overflow, which is undefined, so the index stays there.
    if (eventIndex == INT_MAX) return;
    eventIndex += 1;
    corePersistence.Set(EVENT_INDEX, eventIndex);
}

int AnalyticsService::GetSessionIndex() const { return sessionManager ? sessionManager->sessionIndex : 0; }
float AnalyticsService::GetSessionDuration() const { return sessionManager ? sessionManager->sessionTime : 0.f; }
float AnalyticsService::GetTotalDuration() const { return sessionManager ? sessionManager->totalDuration : 0.f; }

std::string AnalyticsService::LocalTimeZoneName() {
    const auto now = Platform::DateTime::UtcNow();
    // The difference between the local and the UTC form of the same instant is the offset in force
    // now.
    const auto offset = now.ToLocalTime() - now;
    long minutes = static_cast<long>(offset.TotalMinutes());
    const char sign = minutes < 0 ? '-' : '+';
    // The sign is printed separately, so the minutes must be positive: -210 gives '-', 210 / 60 =
    // 3 and 210 % 60 = 30, hence "(UTC-03:30)".
    if (minutes < 0) minutes = -minutes;
    char text[48];
    std::snprintf(text, sizeof text, "(UTC%c%02ld:%02ld)", sign, minutes / 60, minutes % 60);
    const std::string zone = ZoneId();
    return zone.empty() ? std::string(text) : std::string(text) + " " + zone;
}

}  // namespace Zelt::Framework::Services::Analytics
