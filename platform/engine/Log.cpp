#include "platform/engine/Log.h"

#include <execinfo.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/core/Exceptions.h"

namespace Platform {

namespace {
struct LogState {
    std::mutex mutex;
    std::vector<std::pair<std::uint64_t, Log::Handler>> handlers;
    std::uint64_t nextId = 0;
    std::atomic<bool> echo{true};
    std::atomic<bool> echoInfo{true};
    std::mutex echoMutex;
};
LogState& State() {
    static LogState s;
    return s;
}
thread_local bool inHandler = false;
}  // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Log: return "Log";
        case LogType::Warning: return "Warning";
        case LogType::Error: return "Error";
        case LogType::Exception: return "Exception";
    }
    return "Log";
}

void Log::Info(std::string_view text) { Write(LogType::Log, text); }
void Log::Warning(std::string_view text) { Write(LogType::Warning, text); }
void Log::Error(std::string_view text) { Write(LogType::Error, text); }

void Log::Exception(const std::exception& e) {
    std::string text = ExceptionTypeName(e);
    text += ": ";
    text += e.what();
    Write(LogType::Exception, text);
}

void Log::Unhandled(std::exception_ptr error, std::string_view where) {
    std::string text;
    try {
        if (error) std::rethrow_exception(error);
        text = "Exception: (no exception)";
    } catch (const std::exception& e) {
        text = std::string(ExceptionTypeName(e)) + ": " + e.what();
    } catch (...) {
        text = "Exception: unknown exception";
    }
    std::string prefix;
    if (!where.empty()) {
        prefix = "in ";
        prefix += where;
        prefix += '\n';
    }
    Emit(LogType::Exception, text, prefix);
}

std::string Log::StackText(int skip) {
    void* frames[48];
    int n = backtrace(frames, 48);
    char** symbols = backtrace_symbols(frames, n);
    std::string out;
    if (symbols) {
        for (int i = skip; i < n; ++i) {
            out += symbols[i];
            out += '\n';
        }
        std::free(symbols);
    }
    return out;
}

void Log::Write(LogType type, std::string_view text) { Emit(type, text, {}); }

void Log::Emit(LogType type, std::string_view text, std::string_view stackPrefix) {
    LogState& s = State();
    const std::string line(text);
    if (s.echo.load() && (type != LogType::Log || s.echoInfo.load())) {
        std::lock_guard lock(s.echoMutex);
        if (type == LogType::Log || type == LogType::Exception)
            std::fprintf(stderr, "%s\n", line.c_str());
        else
            std::fprintf(stderr, "%s: %s\n", LogTypeName(type), line.c_str());
    }
    if (inHandler) return;
    std::vector<Handler> handlers;
    {
        std::lock_guard lock(s.mutex);
        if (s.handlers.empty()) return;
        handlers.reserve(s.handlers.size());
        for (auto& [id, h] : s.handlers) handlers.push_back(h);
    }
    const std::string stack = std::string(stackPrefix) + StackText(3);
    inHandler = true;
    for (auto& h : handlers) {
        try {
            h(line, stack, type);
        } catch (...) {
            // A failing hook must not take the log down; nothing sensible to report it to.
        }
    }
    inHandler = false;
}

std::uint64_t Log::AddHandler(Handler handler) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.handlers.emplace_back(++s.nextId, std::move(handler));
    return s.nextId;
}

void Log::RemoveHandler(std::uint64_t id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.handlers, [id](const auto& p) { return p.first == id; });
}

void Log::SetEcho(bool echo, bool echoInfo) {
    State().echo = echo;
    State().echoInfo = echoInfo;
}

void Log::Reset() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.handlers.clear();
    s.echo = true;
    s.echoInfo = true;
}

}  // namespace Platform
