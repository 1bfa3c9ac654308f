/*
 * Records calls as text and finishes initialisation either inside the call or later, when pending
 * ones are completed. Both paths set the initialised flag before running callbacks, so a callback
 * already sees the SDK as ready.
 */
#include "platform/sdk/SocialSdk.h"

#include "platform/engine/Log.h"

namespace Platform::Sdk {

namespace {
struct State {
    bool initialized = false;
    bool completeAtOnce = true;
    std::vector<std::function<void()>> pending;
    std::vector<std::string> calls;
};
State& S() {
    static State state;
    return state;
}
void Record(std::string call) {
    Log::Info("[Social] " + call);
    S().calls.push_back(std::move(call));
}
}  // namespace

bool SocialSdk::IsInitialized() { return S().initialized; }

void SocialSdk::Init(std::function<void()> onInitComplete) {
    Record("Init");
    if (!S().completeAtOnce) {
        // The initialised flag is left as it was until CompletePending runs.
        S().pending.push_back(std::move(onInitComplete));
        return;
    }
    S().initialized = true;
    if (onInitComplete) onInitComplete();
}

void SocialSdk::ActivateApp() { Record("ActivateApp"); }

void SocialSdk::SetAdvertiserTrackingEnabled(bool enabled) {
    Record(std::string("SetAdvertiserTrackingEnabled ") + (enabled ? "True" : "False"));
}

const std::vector<std::string>& SocialSdk::Calls() { return S().calls; }
void SocialSdk::SetInitialized(bool initialized) { S().initialized = initialized; }
void SocialSdk::SetCompleteAtOnce(bool atOnce) { S().completeAtOnce = atOnce; }

void SocialSdk::CompletePending() {
    // Taken out first, so a callback that calls Init again adds to a fresh list and not to the one
    // being walked.
    auto pending = std::move(S().pending);
    S().pending.clear();
    // Set even when nothing was pending.
    S().initialized = true;
    for (auto& done : pending)
        if (done) done();
}

void SocialSdk::Reset() { S() = State{}; }

}  // namespace Platform::Sdk
