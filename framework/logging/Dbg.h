// The logging facade: every line reads "[<frame>] [<CallingClass>]<message>" and goes to the
// engine log. Information lines are written only while isLoggable is on (nothing turns it on);
// warnings and errors always. The Async variants print -1 for the frame and may be called from
// any thread; the others read the engine's frame counter.
//
// The calling class comes from the call site's function name (std::source_location), so call
// Dbg directly from the member whose class should appear: Dbg::LogWarning("x") inside
// AudioService::Play in frame 812 writes "[812] [AudioService]x". Free functions outside any
// namespace are tagged "[NoClass]".
#pragma once

#include <atomic>
#include <concepts>
#include <cstddef>
#include <optional>
#include <source_location>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

#include "platform/engine/Log.h"

namespace Zelt::Framework::Utils {

// The text form of a logged value: texts as they are, null texts empty, bool as "True"/"False",
// numbers in their shortest form, enumerations by ToString(value) when there is one (else their
// number), anything else through fmt or operator<<.
template <typename T>
std::string DbgText(const T& value) {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, std::string>) {
        return value;
    } else if constexpr (std::is_array_v<T>) {
        return std::string(value);
    } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
        return value ? std::string(value) : std::string();
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<D, std::nullptr_t> || std::is_same_v<D, std::nullopt_t>) {
        return {};
    } else if constexpr (std::is_same_v<D, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_enum_v<D>) {
        // An enumeration logs its name when a ToString for it is found beside it.
        if constexpr (requires { { ToString(value) } -> std::convertible_to<std::string>; })
            return std::string(ToString(value));
        else
            return std::to_string(static_cast<std::underlying_type_t<D>>(value));
    } else if constexpr (fmt::is_formattable<D>::value) {
        return fmt::format("{}", value);
    } else {
        std::ostringstream out;
        out << value;
        return out.str();
    }
}

// The colour argument of the coloured log operations: an absent (null) colour is no colour.
class DbgColor {
public:
    DbgColor(std::nullptr_t) {}
    DbgColor(const char* color) {
        if (color) value_ = color;
    }
    DbgColor(std::string_view color) : value_(color) {}
    DbgColor(const std::string& color) : value_(color) {}
    std::optional<std::string_view> Get() const { return value_; }

private:
    std::optional<std::string_view> value_;
};

class Dbg {
public:
    // Off at start; nothing in the program turns it on.
    static inline std::atomic<bool> isLoggable{false};

    template <typename T>
    static void Log(const T& message, std::source_location loc = std::source_location::current()) {
        if (isLoggable) Write(Platform::LogType::Log, Frame(), loc, DbgText(message), std::nullopt);
    }
    template <typename T>
    static void Log(const T& message, DbgColor color,
                    std::source_location loc = std::source_location::current()) {
        if (isLoggable) Write(Platform::LogType::Log, Frame(), loc, DbgText(message), color.Get());
    }
    template <typename T>
    static void LogAsync(const T& message, std::source_location loc = std::source_location::current()) {
        if (isLoggable) Write(Platform::LogType::Log, -1, loc, DbgText(message), std::nullopt);
    }
    template <typename T>
    static void LogAsync(const T& message, DbgColor color,
                         std::source_location loc = std::source_location::current()) {
        if (isLoggable) Write(Platform::LogType::Log, -1, loc, DbgText(message), color.Get());
    }
    template <typename T>
    static void LogWarning(const T& message, std::source_location loc = std::source_location::current()) {
        Write(Platform::LogType::Warning, Frame(), loc, DbgText(message), std::nullopt);
    }
    template <typename T>
    static void LogWarningAsync(const T& message,
                                std::source_location loc = std::source_location::current()) {
        Write(Platform::LogType::Warning, -1, loc, DbgText(message), std::nullopt);
    }
    template <typename T>
    static void LogError(const T& message, std::source_location loc = std::source_location::current()) {
        Write(Platform::LogType::Error, Frame(), loc, DbgText(message), std::nullopt);
    }
    template <typename T>
    static void LogErrorAsync(const T& message, std::source_location loc = std::source_location::current()) {
        Write(Platform::LogType::Error, -1, loc, DbgText(message), std::nullopt);
    }

    // Does nothing; kept for callers that expect it.
    static void Init() {}

    // "[frame] [CallingClass]message", wrapped in a colour tag when a colour is given.
    static std::string FormatLine(int frame, std::string_view callingClass, std::string_view message,
                                  std::optional<std::string_view> color = std::nullopt);
    // "[" + simple class name + "]", or "[NoClass]".
    static std::string ClassTag(const std::source_location& loc);

private:
    static int Frame();
    static void Write(Platform::LogType type, int frame, const std::source_location& loc,
                      const std::string& message, std::optional<std::string_view> color);
};

}  // namespace Zelt::Framework::Utils
