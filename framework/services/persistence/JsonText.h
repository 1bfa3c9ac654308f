// Values of the store and the core record travel as JSON text; these two helpers are the only
// place that turns a value into that text and back.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Exceptions.h"

namespace Zelt::Framework::Services::JsonText {

template <typename T>
std::string Write(const T& value) {
    return nlohmann::ordered_json(value).dump();
}

// `what` names the row or setting in the error, so a bad save says which entry is broken.
template <typename T>
T Read(const std::string& text, const std::string& what) {
    try {
        return nlohmann::ordered_json::parse(text).get<T>();
    } catch (const nlohmann::json::exception& e) {
        throw Platform::FormatException("Stored value of \"" + what + "\" cannot be read: " + e.what());
    }
}

}  // namespace Zelt::Framework::Services::JsonText
