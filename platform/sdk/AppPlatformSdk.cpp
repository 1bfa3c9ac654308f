#include "platform/sdk/AppPlatformSdk.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/engine/Log.h"

namespace Platform::Sdk {

namespace {
struct State {
    std::mutex mutex;
    std::condition_variable released;
    bool held = false;
    DependencyStatus result = DependencyStatus::Available;
    int checks = 0;
    std::vector<std::thread> workers;
};
State& S() {
    static State state;
    return state;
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
    auto& s = S();
    std::lock_guard lock(s.mutex);
    ++s.checks;
    s.workers.emplace_back([done = std::move(done)] {
        auto& st = S();
        DependencyStatus result;
        {
            std::unique_lock wait(st.mutex);
            st.released.wait(wait, [&] { return !st.held; });
            result = st.result;
        }
        Log::Info(std::string("[AppPlatform] dependency check: ") + ToString(result));
        if (done) done(result);
    });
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
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(S().mutex);
        workers.swap(S().workers);
    }
    for (auto& w : workers)
        if (w.joinable()) w.join();
}

int AppPlatformSdk::CheckCount() {
    std::lock_guard lock(S().mutex);
    return S().checks;
}

void AppPlatformSdk::Reset() {
    Release();
    WaitForWorkers();
    std::lock_guard lock(S().mutex);
    S().held = false;
    S().result = DependencyStatus::Available;
    S().checks = 0;
}

}  // namespace Platform::Sdk
