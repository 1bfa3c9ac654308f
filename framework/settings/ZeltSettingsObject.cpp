#include "framework/settings/ZeltSettingsObject.h"

#include <cstdint>

#include "platform/core/Exceptions.h"

namespace Zelt::Framework::Core {

using Json = nlohmann::ordered_json;

void ZeltSettingsObject::FillFields(const std::string& json) {
    Json object;
    try {
        object = Json::parse(json);
    } catch (const Json::parse_error& e) {
        throw Platform::FormatException("Settings '" + VisibleName() + "': the text is not valid JSON (" + e.what() + ").");
    }
    if (!object.is_object())
        throw Platform::FormatException("Settings '" + VisibleName() + "': the text is not a JSON object.");
    // Each asset reads all members before writing any, so a bad member changes nothing.
    ReadFields(object);
}

namespace {

[[noreturn]] void WrongKind(const char* name, const char* wanted, const Json& value) {
    throw Platform::FormatException(std::string("Settings member '") + name + "' must be " + wanted + ", not " +
                                    value.type_name() + ".");
}

}  // namespace

void ZeltSettingsObject::ReadText(const Json& object, const char* name, std::string& field) {
    auto it = object.find(name);
    if (it == object.end()) return;
    if (it->is_string()) {
        field = it->get<std::string>();
    } else if (it->is_null()) {
        field.clear();
    } else if (it->is_number() || it->is_boolean()) {
        field = it->dump();
    } else {
        WrongKind(name, "a text", *it);
    }
}

void ZeltSettingsObject::ReadBool(const Json& object, const char* name, bool& field) {
    auto it = object.find(name);
    if (it == object.end()) return;
    if (!it->is_boolean()) WrongKind(name, "true or false", *it);
    field = it->get<bool>();
}

void ZeltSettingsObject::ReadInt(const Json& object, const char* name, int& field) {
    auto it = object.find(name);
    if (it == object.end()) return;
    if (!it->is_number_integer()) WrongKind(name, "an integer", *it);
    auto value = it->get<long long>();
    if (value < INT32_MIN || value > INT32_MAX) WrongKind(name, "a 32-bit integer", *it);
    field = static_cast<int>(value);
}

void ZeltSettingsObject::ReadFloat(const Json& object, const char* name, float& field) {
    auto it = object.find(name);
    if (it == object.end()) return;
    if (!it->is_number()) WrongKind(name, "a number", *it);
    field = it->get<float>();
}

}  // namespace Zelt::Framework::Core
