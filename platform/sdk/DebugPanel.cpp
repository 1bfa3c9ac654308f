/*
 * Tracks whether the panel counts as showing, along with an ordered list of the calls that changed
 * it.
 */
#include "platform/sdk/DebugPanel.h"

#include "platform/engine/Log.h"

namespace Platform::Sdk {
namespace {
struct State {
    bool showing = false;
    std::vector<std::string> calls;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void DebugPanel::Show() {
    S().showing = true;
    S().calls.push_back("Show");
    Log::Info("[DebugPanel] Show (no debug panel on this platform)");
}

// Recorded even when the panel is not showing, and unlike Show it writes no log line.
void DebugPanel::Hide() {
    S().showing = false;
    S().calls.push_back("Hide");
}

bool DebugPanel::IsShowing() { return S().showing; }
const std::vector<std::string>& DebugPanel::Calls() { return S().calls; }
void DebugPanel::Reset() { S() = State(); }

}  // namespace Platform::Sdk
