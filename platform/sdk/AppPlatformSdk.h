// Stand-in for the app-platform SDK: the dependency check completes on a worker thread of its
// own, as the real one does, and the crash-reporting module records keys, log lines and errors.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Platform::Sdk {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};

const char* ToString(DependencyStatus status);

struct AppPlatformApp {
    std::string name = "[DEFAULT]";
};

class AppPlatformSdk {
public:
    // `done` runs on a worker thread with the check's result.
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    static AppPlatformApp* DefaultInstance();

    // For tests: the status the next checks end with; while held, workers wait for Release.
    static void SetResult(DependencyStatus status);
    static void Hold(bool held);
    static void Release();
    // Waits until every worker started so far has run its callback.
    static void WaitForWorkers();
    static int CheckCount();
    static void Reset();
};

}  // namespace Platform::Sdk
