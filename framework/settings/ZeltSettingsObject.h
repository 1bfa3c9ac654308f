// Base of the settings assets: data objects authored as JSON text resources and loaded by
// resource name (Platform::Resources::Load<T>, which reads them through FillFields).
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace Zelt::Framework::Core {

class ZeltSettingsObject {
public:
    virtual ~ZeltSettingsObject() = default;

    virtual std::string VisibleName() const = 0;
    virtual int Priority() const { return priority_; }

    // Overwrites the members named in the JSON object text; members not named keep their
    // values. Text that is not a JSON object, or a member of the wrong kind, throws
    // FormatException naming what is wrong, and nothing is changed.
    virtual void FillFields(const std::string& json);

protected:
    ZeltSettingsObject() = default;

    // Called by FillFields with the parsed object; each asset reads its own members.
    virtual void ReadFields(const nlohmann::ordered_json& object) = 0;

    // Helpers for ReadFields: assign the member when present. A text member takes strings,
    // null (empty text) and numbers or booleans (their JSON text); other kinds throw.
    static void ReadText(const nlohmann::ordered_json& object, const char* name, std::string& field);
    static void ReadBool(const nlohmann::ordered_json& object, const char* name, bool& field);
    static void ReadInt(const nlohmann::ordered_json& object, const char* name, int& field);
    static void ReadFloat(const nlohmann::ordered_json& object, const char* name, float& field);

private:
    int priority_ = 0;  // nothing sets it
};

}  // namespace Zelt::Framework::Core
