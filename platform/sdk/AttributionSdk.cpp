/*
 * Keeps whatever the caller hands over in one function-local state and writes a log line for each
 * call that passes data or starts the SDK. Initialising and starting are two separate flags, and
 * neither call checks the other. The query methods read the same state back, mostly by reference.
 */
#include "platform/sdk/AttributionSdk.h"

#include "platform/engine/Log.h"

namespace Platform::Sdk {

namespace {
struct State {
    bool initialized = false;
    bool started = false;
    std::string devKey;
    std::string appId;
    IAttributionConversionListener* listener = nullptr;
    std::string attributionId = "1700000000000-0000000000000000001";
    std::vector<SdkEvent> events;
    std::vector<std::pair<std::string, std::string>> debugLines;
};
State& S() {
    static State state;
    return state;
}
}  // namespace

void AttributionSdk::InitSdk(const std::string& devKey, const std::string& appId,
                             IAttributionConversionListener* listener) {
    auto& s = S();
    s.initialized = true;
    s.devKey = devKey;
    s.appId = appId;
    // Kept as a plain pointer and not owned; nothing here calls it.
    s.listener = listener;
    // The key is a secret: only whether one was given is logged.
    Log::Info(std::string("[Attribution] init (developer key ") + (devKey.empty() ? "missing" : "set") + ")");
}

void AttributionSdk::StartSdk() {
    S().started = true;
    Log::Info("[Attribution] start");
}

std::string AttributionSdk::GetAttributionId() { return S().attributionId; }

void AttributionSdk::SendEvent(const std::string& eventName, const SdkValues& values) {
    // The log gets only the number of values; names and contents are kept in the recorded event.
    Log::Info("[Attribution] event " + eventName + " (" + std::to_string(values.size()) + " values)");
    S().events.push_back({eventName, values});
}

void AttributionSdk::DebugLog(const std::string& label, const std::string& text) {
    Log::Info("[Attribution] " + label + ": " + text);
    S().debugLines.emplace_back(label, text);
}

bool AttributionSdk::IsInitialized() { return S().initialized; }
bool AttributionSdk::IsStarted() { return S().started; }
const std::string& AttributionSdk::DevKey() { return S().devKey; }
const std::string& AttributionSdk::AppId() { return S().appId; }
IAttributionConversionListener* AttributionSdk::Listener() { return S().listener; }
const std::vector<SdkEvent>& AttributionSdk::Events() { return S().events; }
const std::vector<std::pair<std::string, std::string>>& AttributionSdk::DebugLines() { return S().debugLines; }
void AttributionSdk::SetAttributionId(std::string id) { S().attributionId = std::move(id); }
// Also puts the default attribution id back and empties the lists in place, so a reference from
// Events or DebugLines then shows an empty list.
void AttributionSdk::Reset() { S() = State{}; }

}  // namespace Platform::Sdk
