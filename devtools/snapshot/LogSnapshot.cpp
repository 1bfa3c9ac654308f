/*
 * Collects log lines in a string from construction to destruction through a handler that captures
 * this. OnLog appends under the mutex, and Take works on a copy from Text, so the conversion to
 * bytes holds no lock.
 */
#include "devtools/snapshot/LogSnapshot.h"

#include "platform/core/DateTime.h"

namespace Zelt::Dev::Snapshot {

LogSnapshot::LogSnapshot() {
    handler_ = Platform::Log::AddHandler(
        [this](const std::string& text, const std::string& stack, Platform::LogType type) { OnLog(text, stack, type); });
}

LogSnapshot::~LogSnapshot() { Platform::Log::RemoveHandler(handler_); }

void LogSnapshot::OnLog(const std::string& text, const std::string& stack, Platform::LogType type) {
    // Read before locking, so lines from different threads may be stored slightly out of time
    // order.
    const std::string now = Platform::DateTime::UtcNow().ToString();
    std::lock_guard lock(mutex_);
    const bool error = type == Platform::LogType::Error || type == Platform::LogType::Exception;
    if (error) {
        if (errors_ >= MaxErrors) return;
        ++errors_;
    }
    stringBuilder_ += "[" + now + "] [" + Platform::LogTypeName(type) + "] " + text + "\n" + stack + "\n";
    // The 30th error is itself recorded and the notice follows it; the 31st returns above.
    if (error && errors_ == MaxErrors) stringBuilder_ += "[" + now + "] Too much errors, stopping logging errors.\n";
}

std::string LogSnapshot::Text() const {
    std::lock_guard lock(mutex_);
    return stringBuilder_;
}

Platform::Task<std::vector<std::uint8_t>> LogSnapshot::Take() {
    return CompletedTask([this] {
        const std::string text = Text();
        return Bytes(text);
    });
}

}  // namespace Zelt::Dev::Snapshot
