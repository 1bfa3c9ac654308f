/*
 * Converts the tutorial's save row to and from JSON. Both directions handle the base fields first
 * and then the "data" object. Reading is lenient about absence but strict about type: a missing or
 * null list or object leaves what the row already holds, while a wrong type throws a
 * FormatException that names the member's path.
 */
#include "shell/tutorial/TutorialData.h"

#include "platform/core/Exceptions.h"

namespace {

using Json = Platform::Json::Json;
constexpr const char* Row = "tutorial";

[[noreturn]] void Fail(const std::string& path, const std::string& what) {
    throw Platform::FormatException(std::string(Row) + path + ": " + what);
}

// An empty optional is written as null rather than left out, so both checkpoint members are
// present in the written row.
Json WriteOptional(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

// A null clears the id, whereas a missing member never gets here: the caller skips it and the row
// keeps its old id.
std::optional<std::string> ReadOptional(const Json& json, const std::string& path) {
    if (json.is_null()) return std::nullopt;
    if (!json.is_string()) Fail(path, std::string("expected a text or null, got ") + json.type_name());
    return json.get<std::string>();
}

void ReadList(const Json& json, const char* name, std::vector<std::string>& out) {
    auto it = json.find(name);
    if (it == json.end() || it->is_null()) return;
    const std::string path = std::string(".data.") + name;
    if (!it->is_array()) Fail(path, std::string("expected an array, got ") + it->type_name());
    // The list is replaced, not appended to, and only once the value is known to be an array. A
    // bad item throws after the earlier ones were stored: ["a", 5] leaves "a" in the list and the
    // error names index 1.
    out.clear();
    for (std::size_t i = 0; i < it->size(); ++i) {
        const Json& item = (*it)[i];
        if (!item.is_string()) Fail(path + "[" + std::to_string(i) + "]", std::string("expected a text, got ") + item.type_name());
        out.push_back(item.get<std::string>());
    }
}

}  // namespace

void to_json(Json& json, const TutorialSaveData& row) {
    json = Json::object();
    row.WriteBase(json);
    Json checkpoint = Json::object();
    checkpoint["flowId"] = WriteOptional(row.data.checkpoint.flowId);
    checkpoint["stepId"] = WriteOptional(row.data.checkpoint.stepId);
    json["data"] = Json{{"completedFlows", row.data.completedFlows},
                        {"completedSteps", row.data.completedSteps},
                        {"checkpoint", checkpoint}};
}

void from_json(const Json& json, TutorialSaveData& row) {
    row.ReadBase(json, Row);
    auto data = json.find("data");
    if (data == json.end() || data->is_null()) return;
    if (!data->is_object()) Fail(".data", std::string("expected an object, got ") + data->type_name());
    ReadList(*data, "completedFlows", row.data.completedFlows);
    ReadList(*data, "completedSteps", row.data.completedSteps);
    auto checkpoint = data->find("checkpoint");
    if (checkpoint == data->end() || checkpoint->is_null()) return;
    if (!checkpoint->is_object()) Fail(".data.checkpoint", std::string("expected an object, got ") + checkpoint->type_name());
    if (auto it = checkpoint->find("flowId"); it != checkpoint->end())
        row.data.checkpoint.flowId = ReadOptional(*it, ".data.checkpoint.flowId");
    if (auto it = checkpoint->find("stepId"); it != checkpoint->end())
        row.data.checkpoint.stepId = ReadOptional(*it, ".data.checkpoint.stepId");
}
