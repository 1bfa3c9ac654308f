/*
 * Runs each dependency check on its own detached thread and keeps all shared values in one
 * mutex-guarded state. A worker waits while checks are held, copies the current result, logs it,
 * runs its callback and then counts itself out. Two condition variables carry the signals: one
 * lets held workers go, the other wakes whoever waits for the running count to reach zero.
 */
#include "platform/sdk/AppPlatformSdk.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace Platform::Sdk {

namespace {
struct State {
    std::mutex mutex;
    std::condition_variable released;
    bool held = false;
    DependencyStatus result = DependencyStatus::Available;
    int checks = 0;
    int running = 0;  // workers are detached, so none is left joinable at exit
    std::condition_variable finished;
};
State& S() {
    static State state;
    return state;
}

// A worker logs and calls back into its caller: an engine reset (the end of a test, of a run)
// waits for every worker, so none outlives what it logs to.
void JoinWorkersOnReset() {
    // Later checks find the flag set, so they do not add a second reset handler.
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    Engine::resetting().Add([] { AppPlatformSdk::Reset(); });
}

}  // namespace

const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

void AppPlatformSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    JoinWorkersOnReset();
    auto& s = S();
    std::lock_guard lock(s.mutex);
    ++s.checks;
    // Counted before the thread exists, so a wait that starts right after this call already
    // includes the new worker.
    ++s.running;
    std::thread([done = std::move(done)] {
        auto& st = S();
        DependencyStatus result;
        {
            std::unique_lock wait(st.mutex);
            st.released.wait(wait, [&] { return !st.held; });
            // Read only once the hold ends: after Hold(true), a check,
            // SetResult(UnavailableMissing) and Release, the callback gets UnavailableMissing. The
            // callback itself runs unlocked, so it may call CheckCount or SetResult.
            result = st.result;
        }
        Log::Info(std::string("[AppPlatform] dependency check: ") + ToString(result));
        if (done) done(result);
        {
            std::lock_guard finish(st.mutex);
            --st.running;
        }
        st.finished.notify_all();
    }).detach();
}

AppPlatformApp* AppPlatformSdk::DefaultInstance() {
    static AppPlatformApp app;
    return &app;
}

void AppPlatformSdk::SetResult(DependencyStatus status) {
    std::lock_guard lock(S().mutex);
    S().result = status;
}

void AppPlatformSdk::Hold(bool held) {
    {
        std::lock_guard lock(S().mutex);
        S().held = held;
    }
    if (!held) S().released.notify_all();
}

void AppPlatformSdk::Release() { Hold(false); }

void AppPlatformSdk::WaitForWorkers() {
    auto& s = S();
    std::unique_lock lock(s.mutex);
    // A worker counts as running until its callback has returned, so a callback that waited here
    // would wait for itself.
    s.finished.wait(lock, [&] { return s.running == 0; });
}

int AppPlatformSdk::CheckCount() {
    std::lock_guard lock(S().mutex);
    return S().checks;
}

void AppPlatformSdk::Reset() {
    // Release comes first, since held workers would never finish and the wait below would not end.
    Release();
    WaitForWorkers();
    std::lock_guard lock(S().mutex);
    S().held = false;
    S().result = DependencyStatus::Available;
    S().checks = 0;
}

}  // namespace Platform::Sdk
