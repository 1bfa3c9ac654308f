/*
 * Turns messages and exceptions into text lines, prints them to stderr, then passes them with a
 * stack trace to the subscribed hooks. The level functions and Unhandled all end in Emit, which
 * works on a snapshot of the hook list so that no lock is held while a hook runs. State shared by
 * all threads sits in one LogState, while two thread-local variables track what the current thread
 * is calling. Removal and Emit cooperate through each hook's running count and the callEnded
 * condition.
 */
#include "platform/engine/Log.h"

#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/core/Exceptions.h"

namespace Platform {

namespace {
// A hook with the number of its calls in progress, on any thread: removal waits for them, so
// the hook's owner may be freed as soon as RemoveHandler returns.
struct Hook {
    std::uint64_t id = 0;
    Log::Handler handler;
    int running = 0;
    bool removed = false;
};
// `mutex` guards the hook list, nextId and the running and removed fields of each hook. echoMutex
// only serialises writing to stderr, so slow output does not hold up subscription.
struct LogState {
    std::mutex mutex;
    std::condition_variable callEnded;
    std::vector<std::shared_ptr<Hook>> hooks;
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
// The hook this thread is calling: a hook that removes itself does not wait for its own call.
thread_local const Hook* calling = nullptr;

// Marks the hook removed and waits (with the lock held by `lock`) until no other call of it runs.
void RemoveAndWait(LogState& s, std::unique_lock<std::mutex>& lock, const std::shared_ptr<Hook>& hook) {
    hook->removed = true;
    // A hook that removes itself counts as one running call, which could not end while it waits
    // here. With a second thread also inside it, running is 2 and the wait ends at 1.
    const int own = calling == hook.get() ? 1 : 0;
    s.callEnded.wait(lock, [&] { return hook->running <= own; });
}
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
        // Exception texts already begin with their type name, so just warnings and errors get a
        // level prefix, as in "Error: disk full".
        if (type == LogType::Log || type == LogType::Exception)
            std::fprintf(stderr, "%s\n", line.c_str());
        else
            std::fprintf(stderr, "%s: %s\n", LogTypeName(type), line.c_str());
    }
    if (inHandler) return;
    std::vector<std::shared_ptr<Hook>> hooks;
    {
        std::lock_guard lock(s.mutex);
        if (s.hooks.empty()) return;
        hooks = s.hooks;
    }
    // Skips StackText, Emit and the Write or Unhandled above it, as long as none of them is
    // inlined.
    const std::string stack = std::string(stackPrefix) + StackText(3);
    inHandler = true;
    for (const auto& hook : hooks) {
        {
            std::lock_guard lock(s.mutex);
            // The check and the count share one lock: a removal either comes first and the hook is
            // skipped, or it sees the running call and waits for it.
            if (hook->removed) continue;
            ++hook->running;
        }
        calling = hook.get();
        try {
            hook->handler(line, stack, type);
        } catch (...) {
            // A failing hook must not take the log down; nothing sensible to report it to.
        }
        calling = nullptr;
        {
            std::lock_guard lock(s.mutex);
            --hook->running;
        }
        s.callEnded.notify_all();
    }
    inHandler = false;
}

std::uint64_t Log::AddHandler(Handler handler) {
    LogState& s = State();
    auto hook = std::make_shared<Hook>();
    hook->handler = std::move(handler);
    std::lock_guard lock(s.mutex);
    // Ids start at 1 and Reset keeps the counter, so an old id cannot remove a newer hook.
    hook->id = ++s.nextId;
    s.hooks.push_back(std::move(hook));
    return s.nextId;
}

void Log::RemoveHandler(std::uint64_t id) {
    LogState& s = State();
    std::unique_lock lock(s.mutex);
    const auto found = std::find_if(s.hooks.begin(), s.hooks.end(), [id](const auto& h) { return h->id == id; });
    if (found == s.hooks.end()) return;
    const std::shared_ptr<Hook> hook = *found;
    s.hooks.erase(found);
    RemoveAndWait(s, lock, hook);
}

void Log::SetEcho(bool echo, bool echoInfo) {
    State().echo = echo;
    State().echoInfo = echoInfo;
}

void Log::Reset() {
    LogState& s = State();
    std::unique_lock lock(s.mutex);
    // Waiting releases the lock, so the list is emptied first: no new Emit can pick these hooks
    // up, and the loop walks a local that other threads cannot change.
    const auto hooks = std::move(s.hooks);
    s.hooks.clear();
    for (const auto& hook : hooks) RemoveAndWait(s, lock, hook);
    s.echo = true;
    s.echoInfo = true;
}

}  // namespace Platform
