// The engine log: four levels, safe from any thread, with message hooks (text, stack, level) that
// the crash reporter and tests subscribe to. Lines also go to stderr.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace Platform {

enum class LogType { Log, Warning, Error, Exception };

// "Log", "Warning", "Error", "Exception".
const char* LogTypeName(LogType type);

class Log {
public:
    using Handler = std::function<void(const std::string& text, const std::string& stack, LogType type)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    // Writes "<TypeName>: <what>" at the Exception level.
    static void Exception(const std::exception& e);
    // For catch (...) sites: logs the exception as unhandled, text "<TypeName>: <what>"; `where`
    // (the callback it came from) leads the stack text.
    static void Unhandled(std::exception_ptr error, std::string_view where = {});
    static void Write(LogType type, std::string_view text);

    // Hooks are called on the thread that logged, in subscription order; a hook that logs
    // itself does not recurse (the inner line goes to stderr only).
    static std::uint64_t AddHandler(Handler handler);
    // Once this returns the hook is never called again and no call of it runs on another
    // thread: its owner may be freed. A hook may remove itself (or another) while it runs.
    static void RemoveHandler(std::uint64_t id);

    // Echo to stderr: information lines can be silenced (headless default), the rest always echo
    // unless `echo` is off entirely (tests capture instead).
    static void SetEcho(bool echo, bool echoInfo);

    // The stack of the calling thread, one frame per line, from backtrace().
    static std::string StackText(int skip = 1);

private:
    static void Emit(LogType type, std::string_view text, std::string_view stackPrefix);

public:
    // Drops every hook (waiting for their calls, as RemoveHandler does) and restores the default
    // echo; for tests and engine reset.
    static void Reset();
};

}  // namespace Platform
