// Crash reporting: custom keys, log lines and exceptions to the crash-reporting module, and a
// report of the first exception the engine logs in each run. Does nothing until the app-platform
// SDK is ready.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <thread>

#include "framework/services/AbstractService.h"
#include "framework/services/crash/AppPlatformService.h"
#include "framework/services/crash/IErrorReportingService.h"
#include "framework/services/user/IUserService.h"
#include "platform/engine/Log.h"

namespace Zelt::Framework::Services::Crash {

class CrashReportingService : public AbstractService, public IErrorReportingService {
public:
    // An error whose message and stack trace are both given.
    class CustomException : public std::exception {
    public:
        CustomException(std::string message, std::string stackTrace)
            : message(std::move(message)), stackTrace(std::move(stackTrace)) {}
        const char* what() const noexcept override { return message.c_str(); }
        const std::string& StackTrace() const { return stackTrace; }

    private:
        std::string message;
        std::string stackTrace;
    };

    int noOfExceptions = 0;

    CrashReportingService(AppPlatformService& appPlatformService, User::IUserService& userService);
    ~CrashReportingService() override;
    CrashReportingService(const CrashReportingService&) = delete;
    CrashReportingService& operator=(const CrashReportingService&) = delete;

    void OnInit() override;
    void OnDestroy() override;

    void Log(const std::string& message, const ErrorKeys* keys) override;
    void Exception(const std::exception& exception, const ErrorKeys* keys) override;
    void Exception(const std::string& exception, const ErrorKeys* keys) override;

    // The engine log's hook: only exceptions count; the first of the run is reported.
    void ApplicationOnLogMessageReceived(const std::string& condition, const std::string& stacktrace,
                                         Platform::LogType type);

    // Drops the first two lines, then empty lines and this service's own frames, and joins the
    // rest with "\n"; when nothing would be left, only the first two are dropped.
    static std::string TrimStackTrace(const std::string& stack);

    // Readiness of the app platform: the start keys, a first log line and the log hook.
    void OnAppPlatformReady(AppPlatformService* sender);

private:
    void SetKeys(const ErrorKeys* keys);
    static std::string KeysText(const ErrorKeys* keys);
    static std::string NowMilliseconds();

    AppPlatformService& appPlatformService;
    User::IUserService& userService;
    std::uint64_t logHandler = 0;
    // Off the app platform's ready event; done at OnDestroy, while the platform service is still
    // there, so a destructor that runs after it never reaches it.
    void Detach();
    bool listeningForReady = false;
    // The engine reports log messages to this hook from the main thread only, as its message
    // event does; lines logged on workers are not counted.
    std::thread::id mainThread;
};

}  // namespace Zelt::Framework::Services::Crash
