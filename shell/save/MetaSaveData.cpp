/*
 * Converts the Meta row to and from JSON. Currencies and score pass through as raw JSON, so
 * reading checks only their outer shape here; their components are interpreted later, when
 * PlayerDataRestore builds entities from them.
 */
#include "shell/save/MetaSaveData.h"

#include "world/contexts/WorldJson.h"
#include "world/meta/PlayerMetricsData.h"

namespace {

constexpr const char* Row = "meta_data";

// Null passes, because a row without currencies is written that way. The index goes into the path,
// so a bad third element is reported as "meta_data.currencies[2]".
void RequireArrayOfObjects(const Platform::Json::Json& json, const std::string& path) {
    if (json.is_null()) return;
    if (!json.is_array()) WorldJson::Fail(path, "expected an array, got " + WorldJson::Describe(json));
    for (std::size_t i = 0; i < json.size(); ++i) {
        if (!json[i].is_object()) {
            WorldJson::Fail(path + "[" + std::to_string(i) + "]", "expected an object, got " + WorldJson::Describe(json[i]));
        }
    }
}

}  // namespace

void to_json(Platform::Json::Json& json, const MetaSaveData& data) {
    json = Platform::Json::Json::object();
    data.WriteBase(json);
    json["currencies"] = data.currencies;
    json["purchasedProducts"] = WorldJson::Write(data.purchasedProducts);
    json["playerMetricsData"] = WorldJson::Write(data.playerMetricsData);
    json["score"] = data.score;
}

void from_json(const Platform::Json::Json& json, MetaSaveData& data) {
    const std::string path = Row;
    // Goes first because it rejects a row that is not an object before any key is looked up.
    data.ReadBase(json, path);
    if (auto it = json.find("currencies"); it != json.end()) {
        RequireArrayOfObjects(*it, path + ".currencies");
        data.currencies = *it;
    }
    WorldJson::ReadMember(json, "purchasedProducts", data.purchasedProducts, path);
    WorldJson::ReadMember(json, "playerMetricsData", data.playerMetricsData, path);
    // A missing key leaves the score as it was in data, null for a fresh row; the restore treats
    // both that and a stored null as no score.
    if (auto it = json.find("score"); it != json.end()) {
        if (!it->is_null() && !it->is_object()) {
            WorldJson::Fail(path + ".score", "expected an object, got " + WorldJson::Describe(*it));
        }
        data.score = *it;
    }
}
