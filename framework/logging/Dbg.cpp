/*
 * Turns a message and its call site into one finished line and hands it to the engine log. Write
 * joins the steps: ClassTag, then FormatLine, then the log.
 */
#include "framework/logging/Dbg.h"

#include "framework/logging/StringLoggingExtensions.h"
#include "framework/logging/TypeNames.h"
#include "platform/engine/Time.h"

namespace Zelt::Framework::Utils {

std::string Dbg::FormatLine(int frame, std::string_view callingClass, std::string_view message,
                            std::optional<std::string_view> color) {
    // The class must arrive with its brackets, since nothing separates it from the message.
    std::string line = fmt::format("[{0}] {1}{2}", frame, callingClass, message);
    // The colour wraps the whole line, frame and class included.
    if (color) return StringLoggingExtensions::Colored(line, *color);
    return line;
}

std::string Dbg::ClassTag(const std::source_location& loc) {
    // Building a string_view from a null pointer is undefined, hence the empty fallback.
    std::string name = TypeNames::ClassOfFunction(loc.function_name() ? loc.function_name() : "");
    return name.empty() ? std::string("[NoClass]") : "[" + name + "]";
}

int Dbg::Frame() { return Platform::Time::frameCount(); }

void Dbg::Write(Platform::LogType type, int frame, const std::source_location& loc, const std::string& message,
                std::optional<std::string_view> color) {
    Platform::Log::Write(type, FormatLine(frame, ClassTag(loc), message, color));
}

}  // namespace Zelt::Framework::Utils
