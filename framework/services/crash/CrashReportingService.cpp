/*
 * Sends keys, log lines and exceptions to the crash reporter and repeats them in the debug log.
 * Work starts when the app platform reports ready: the start keys are set and a hook is placed on
 * the engine log. That hook counts logged exceptions and reports the first through the same Log
 * and Exception methods that callers use. The platform service must still exist when Detach first
 * runs.
 */
#include "framework/services/crash/CrashReportingService.h"

#include <vector>

#include "framework/logging/Dbg.h"
#include "platform/core/DateTime.h"
#include "platform/sdk/CrashReporter.h"

namespace Zelt::Framework::Services::Crash {

using Platform::Sdk::CrashReporter;
using Utils::Dbg;

namespace {
// Adding and removing both build their delegate here, so the one passed to RemoveOnReady equals
// the one that was added.
AppPlatformService::ReadyHandler ReadyHandlerOf(CrashReportingService* self) {
    return AppPlatformService::ReadyHandler::Bind<&CrashReportingService::OnAppPlatformReady>(self);
}

// A frame of this service: demangled ("CrashReportingService::") or mangled (length prefix).
bool IsOwnFrame(const std::string& line) {
    // The mangled form puts the name's length, 21, before the name.
    return line.find("CrashReportingService::") != std::string::npos ||
           line.find("21CrashReportingService") != std::string::npos;
}
}  // namespace

CrashReportingService::CrashReportingService(AppPlatformService& appPlatformService, User::IUserService& userService)
    : appPlatformService(appPlatformService), userService(userService) {
    // If the platform is ready already, this calls OnAppPlatformReady before the constructor
    // returns. It may therefore use only members that are initialized by now.
    appPlatformService.AddOnReady(ReadyHandlerOf(this));
    listeningForReady = true;
}

CrashReportingService::~CrashReportingService() {
    Detach();
    // The log hook captures this and stays active after OnDestroy, so it is removed here.
    if (logHandler) Platform::Log::RemoveHandler(logHandler);
}

void CrashReportingService::Detach() {
    if (!listeningForReady) return;
    listeningForReady = false;
    appPlatformService.RemoveOnReady(ReadyHandlerOf(this));
}

void CrashReportingService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void CrashReportingService::OnDestroy() {
    Detach();
    Status = ServiceStatus::DESTROYED;
}

void CrashReportingService::OnAppPlatformReady(AppPlatformService*) {
    CrashReporter::SetCustomKey("init_timestamp", NowMilliseconds());
    CrashReporter::SetCustomKey("user_id", userService.GetUserId());
    Log("App initialized", nullptr);
    // Set before the hook is added, because the hook compares against it. The thread that
    // announces readiness is taken as the main one.
    mainThread = std::this_thread::get_id();
    if (!logHandler)
        logHandler = Platform::Log::AddHandler(
            [this](const std::string& text, const std::string& stack, Platform::LogType type) {
                if (std::this_thread::get_id() == mainThread) ApplicationOnLogMessageReceived(text, stack, type);
            });
}

std::string CrashReportingService::NowMilliseconds() {
    return std::to_string(Platform::DateTime::UtcNow().ToUnixTimeMilliseconds());
}

// The time is updated even when keys is null.
void CrashReportingService::SetKeys(const ErrorKeys* keys) {
    CrashReporter::SetCustomKey("last_timestamp", NowMilliseconds());
    if (!keys) return;
    for (const auto& [key, value] : *keys) CrashReporter::SetCustomKey(key, value.ToString());
}

// A newline precedes each pair: a=1 and b=2 give "\na=1\nb=2", and null gives an empty text.
std::string CrashReportingService::KeysText(const ErrorKeys* keys) {
    std::string text;
    if (!keys) return text;
    for (const auto& [key, value] : *keys) text += "\n" + key + "=" + value.ToString();
    return text;
}

void CrashReportingService::Log(const std::string& message, const ErrorKeys* keys) {
    SetKeys(keys);
    CrashReporter::Log(message);
    Dbg::Log(message + "\nKeys:\n" + KeysText(keys));
}

// A plain message has no stack of its own, so the current call stack is taken and trimmed of this
// service's leading frames.
void CrashReportingService::Exception(const std::string& exception, const ErrorKeys* keys) {
    SetKeys(keys);
    const std::string stack = TrimStackTrace(Platform::Log::StackText(1));
    const CustomException error(exception, stack);
    CrashReporter::RecordException({"CustomException", error.what(), error.StackTrace()});
    Dbg::LogError(exception + "\nStackTrace:\n" + stack + "\nKeys:\n" + KeysText(keys));
}

void CrashReportingService::Exception(const std::exception& exception, const ErrorKeys* keys) {
    SetKeys(keys);
    std::string stack;
    // Only a CustomException carries a stack trace; other exceptions are sent with an empty one.
    if (const auto* custom = dynamic_cast<const CustomException*>(&exception)) stack = custom->StackTrace();
    const std::string type = Platform::DemangledName(typeid(exception));
    CrashReporter::RecordException({type, exception.what(), stack});
    Dbg::LogError(type + ": " + exception.what() + "\nKeys:\n" + KeysText(keys));
}

void CrashReportingService::ApplicationOnLogMessageReceived(const std::string& condition,
                                                            const std::string& stacktrace, Platform::LogType type) {
    if (type != Platform::LogType::Exception) return;
    // Counted before reporting, so an exception logged while the first report is being made sees a
    // count of 2 and does not start another report.
    noOfExceptions += 1;
    CrashReporter::SetCustomKey("numberOfExceptions", std::to_string(noOfExceptions));
    if (noOfExceptions != 1) return;
    Log("First exception in session.\nLog: " + condition + "\nStacktrace: " + stacktrace, nullptr);
    // The stack recorded with this report is that of the hook, so the original trace is kept
    // inside the message.
    Exception("First exception in session.\nLog: " + condition + " | Stacktrace: " + stacktrace, nullptr);
}

// Splits at '\n' and '\r', then looks for the first line worth keeping. For the lines "a", "b",
// "CrashReportingService::Log", "" and "main", start is 2, the search passes indexes 2 and 3, and
// "main" is returned. Only that leading run is skipped; empty lines or own frames further down
// stay.
std::string CrashReportingService::TrimStackTrace(const std::string& stack) {
    std::vector<std::string> lines;
    std::string current;
    for (char c : stack) {
        if (c == '\n' || c == '\r') {
            lines.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    // The last line has no line break after it, so it is added here. Empty input thus gives one
    // empty line.
    lines.push_back(std::move(current));

    // The minimum keeps start within the list: a single line gives start 1 and an empty result.
    size_t start = std::min<size_t>(2, lines.size());
    size_t first = start;
    while (first < lines.size() && (lines[first].empty() || IsOwnFrame(lines[first]))) ++first;
    // If the search ran off the end, start stays where it was, so a stack made up of own frames is
    // still reported.
    if (first < lines.size()) start = first;

    std::string out;
    for (size_t i = start; i < lines.size(); ++i) {
        if (i > start) out += "\n";
        out += lines[i];
    }
    return out;
}

}  // namespace Zelt::Framework::Services::Crash
