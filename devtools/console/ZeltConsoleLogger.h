// The console's log text: a banner, then one line per entry, and a mirror of the engine log
// filtered by type. Engine log lines may come from any thread: the text is guarded by a lock,
// and a change made off the main thread is announced on the main thread's next RaisePending.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "platform/core/Event.h"
#include "platform/engine/Log.h"

namespace Zelt::Dev::Console {

enum class EngineLogType : int { None = 0, Error = 1, Warning = 2, Log = 4 };

class ZeltConsoleLogger {
public:
    // Older lines are dropped from the front beyond this many bytes.
    static constexpr std::size_t MaxContentLength = 64 * 1024;

    explicit ZeltConsoleLogger(int engineLogTypes = static_cast<int>(EngineLogType::Error));
    ~ZeltConsoleLogger();
    ZeltConsoleLogger(const ZeltConsoleLogger&) = delete;
    ZeltConsoleLogger& operator=(const ZeltConsoleLogger&) = delete;

    void Log(const std::string& message);
    void LogError(const std::string& message);
    // Empties the text and announces the empty text.
    void Clear();
    std::string Content() const;
    int engineLogTypes() const { return engineLogTypes_; }

    // (sender, whole text); raised on the main thread.
    Platform::Event<ZeltConsoleLogger*, const std::string&> OnLogChanged;
    // Announces a change that an engine log line made on another thread.
    void RaisePending();

private:
    void Append(const std::string& line);
    void OnEngineLog(const std::string& text, const std::string& stack, Platform::LogType type);

    mutable std::mutex mutex_;
    std::string content_;
    bool pending_ = false;
    int engineLogTypes_;
    std::thread::id mainThread_;
    std::uint64_t logHandler_ = 0;
};

}  // namespace Zelt::Dev::Console
