/*
 * Counts initialisations and stores custom events in one function-local state, logging each as it
 * arrives.
 */
#include "platform/sdk/ProductAnalyticsSdk.h"

#include "platform/engine/Log.h"

namespace Platform::Sdk {

namespace {
struct State {
    int initialized = 0;
    std::vector<SdkEvent> events;
};
State& S() {
    static State state;
    return state;
}
}  // namespace

void ProductAnalyticsSdk::Initialize() {
    // A count and not a flag, so a repeated initialisation shows up in InitializeCount.
    ++S().initialized;
    Log::Info("[ProductAnalytics] initialize");
}

void ProductAnalyticsSdk::CustomEvent(const std::string& eventName, const SdkValues& values) {
    // Only the number of values is logged; the values themselves go into the stored event.
    Log::Info("[ProductAnalytics] event " + eventName + " (" + std::to_string(values.size()) + " values)");
    S().events.push_back({eventName, values});
}

int ProductAnalyticsSdk::InitializeCount() { return S().initialized; }
const std::vector<SdkEvent>& ProductAnalyticsSdk::Events() { return S().events; }
void ProductAnalyticsSdk::Reset() { S() = State{}; }

}  // namespace Platform::Sdk
