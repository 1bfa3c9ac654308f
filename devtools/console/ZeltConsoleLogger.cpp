/*
 * Builds one text from console lines and mirrored engine log lines, and hands the whole text to
 * listeners after a change. Both sources end in Append, which adds and trims under the lock, then
 * announces at once or, off the main thread, sets a flag for RaisePending to pick up. Listeners
 * run after the lock is released, so they can call Content without deadlocking.
 */
#include "devtools/console/ZeltConsoleLogger.h"

#include "devtools/console/ZeltConsole.h"
#include "platform/core/DateTime.h"
#include "platform/core/Text.h"
#include "platform/engine/Application.h"

namespace Zelt::Dev::Console {

// The constructing thread counts as the main thread from here on. The banner goes straight into
// the text with no announcement, and the handler is registered last so that engine lines follow
// it.
ZeltConsoleLogger::ZeltConsoleLogger(int engineLogTypes)
    : engineLogTypes_(engineLogTypes), mainThread_(std::this_thread::get_id()) {
    for (const std::string& line :
         {std::string("\n\n"), std::string("<b><color=#ED184A>Zelt Console v") + ZeltConsole::Version + "</color></b>",
          Platform::Application::productName() + " - " + Platform::Application::version(), std::string(),
          std::string("type 'cmdlist' to see all commands"), std::string("type 'help <cmd>' to see info about <cmd>"),
          std::string()})
        content_ += line + "\n";
    logHandler_ = Platform::Log::AddHandler(
        [this](const std::string& text, const std::string& stack, Platform::LogType type) { OnEngineLog(text, stack, type); });
}

// The handler captures a bare this, so it has to be removed before the members go.
ZeltConsoleLogger::~ZeltConsoleLogger() { Platform::Log::RemoveHandler(logHandler_); }

void ZeltConsoleLogger::Append(const std::string& line) {
    bool onMain = std::this_thread::get_id() == mainThread_;
    std::string copy;
    {
        std::lock_guard lock(mutex_);
        content_ += line;
        content_ += '\n';
        if (content_.size() > MaxContentLength) {
            // Cut whole lines from the front, unless that drops more than half the log again
            // (a line near or over the cap): then the line keeps its tail, from a character
            // boundary.
            std::size_t cut = content_.size() - MaxContentLength;
            // At 65636 bytes the cut starts at 100; with the next newline at 130 it moves to 131,
            // dropping 31 extra bytes. A newline that ends the text is not used, since cutting
            // after it would leave nothing.
            const std::size_t nl = content_.find('\n', cut);
            if (nl != std::string::npos && nl + 1 < content_.size() && nl + 1 - cut <= MaxContentLength / 2) {
                cut = nl + 1;
            } else {
                while (cut < content_.size() && Platform::IsUtf8Continuation(static_cast<unsigned char>(content_[cut])))
                    ++cut;
            }
            content_.erase(0, cut);
        }
        if (!onMain) {
            pending_ = true;
            return;
        }
        // The announcement below carries the whole text, including lines from other threads, so
        // RaisePending has nothing left to do.
        pending_ = false;
        if (OnLogChanged.Count() == 0) return;  // nobody shows the log: no copy of it
        copy = content_;
    }
    OnLogChanged.Invoke(this, copy);
}

void ZeltConsoleLogger::Log(const std::string& message) { Append(message); }

void ZeltConsoleLogger::LogError(const std::string& message) { Append("<color=red>" + message + "</color>"); }

void ZeltConsoleLogger::Clear() {
    {
        std::lock_guard lock(mutex_);
        content_.clear();
        pending_ = false;
    }
    OnLogChanged.Invoke(this, std::string());
}

std::string ZeltConsoleLogger::Content() const {
    std::lock_guard lock(mutex_);
    return content_;
}

void ZeltConsoleLogger::RaisePending() {
    std::string copy;
    {
        std::lock_guard lock(mutex_);
        // Several background lines since the last announcement are covered by one call.
        if (!pending_) return;
        pending_ = false;
        if (OnLogChanged.Count() == 0) return;  // nobody shows the log: no copy of it
        copy = content_;
    }
    OnLogChanged.Invoke(this, copy);
}

void ZeltConsoleLogger::OnEngineLog(const std::string& text, const std::string& stack, Platform::LogType type) {
    const std::string head = "[Engine] [" + Platform::DateTime::UtcNow().ToString() + "]\n" + text;
    // Error and Exception share a flag and are the only types logged with their stack. A mask of 5
    // (1 + 4) passes errors and plain logs but drops warnings.
    switch (type) {
        case Platform::LogType::Error:
        case Platform::LogType::Exception:
            if (engineLogTypes_ & static_cast<int>(EngineLogType::Error)) LogError(head + "\n" + stack);
            break;
        case Platform::LogType::Warning:
            if (engineLogTypes_ & static_cast<int>(EngineLogType::Warning)) Log(head);
            break;
        case Platform::LogType::Log:
            if (engineLogTypes_ & static_cast<int>(EngineLogType::Log)) Log(head);
            break;
    }
}

}  // namespace Zelt::Dev::Console
