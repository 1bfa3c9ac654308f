// Values of the store and the core record travel as JSON text; these two helpers are the only
// place that turns a value into that text and back.
#pragma once

#include <string>
#include <type_traits>

#include "platform/core/Exceptions.h"
#include "platform/json/Json.h"

namespace Zelt::Framework::Services::JsonText {

// Invalid UTF-8 in a text is replaced rather than thrown: saving runs inside pause listeners.
// A number that is not finite would be written as null and could not be read back: it throws
// FormatException naming the member, so the caller keeps the last good text.
template <typename T>
std::string Write(const T& value) {
    const Platform::Json::Json json(value);
    if (auto where = Platform::Json::NonFinitePath(json))
        throw Platform::FormatException("the number " + (where->empty() ? std::string("itself") : "at " + *where) +
                                        " is not finite");
    return json.dump(-1, ' ', false, Platform::Json::Json::error_handler_t::replace);
}

// `what` names the row or setting in the error, so a bad save says which entry is broken.
// An empty text (a row stored without data) reads as the type's default value.
template <typename T>
T Read(const std::string& text, const std::string& what) {
    if constexpr (std::is_default_constructible_v<T>) {
        if (text.find_first_not_of(" \t\r\n") == std::string::npos) return T{};
    }
    try {
        // Numbers go through the checked reader: out of range, not finite or of the wrong kind
        // ("true" for a count) is an error here, never a wrapped or undefined value.
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
            return Platform::Json::FromJson<T>(Platform::Json::Parse(text));
        else return Platform::Json::Parse(text).get<T>();
    } catch (const nlohmann::json::exception& e) {
        throw Platform::FormatException("Stored value of \"" + what + "\" cannot be read: " + e.what());
    } catch (const Platform::Json::JsonException& e) {
        throw Platform::FormatException("Stored value of \"" + what + "\" cannot be read: " + e.what());
    }
}

}  // namespace Zelt::Framework::Services::JsonText
