/*
 * Parses settings text and passes the object to the subclass's ReadFields, turning JSON errors
 * from either step into a FormatException that begins with the asset's visible name.
 */
#include "framework/settings/ZeltSettingsObject.h"

#include "platform/core/Exceptions.h"

namespace Zelt::Framework::Core {

void ZeltSettingsObject::FillFields(const std::string& json) {
    const std::string asset = "Settings '" + VisibleName() + "': ";
    Platform::Json::Json object;
    try {
        object = Platform::Json::Parse(json);
    } catch (const Platform::Json::JsonException& e) {
        throw Platform::FormatException(asset + "the text is not valid JSON (" + e.what() + ").");
    }
    // Valid JSON such as [1] or 5 gets this far but has no named members to read.
    if (!object.is_object()) throw Platform::FormatException(asset + "the text is not a JSON object.");
    try {
        ReadFields(object);
    } catch (const Platform::Json::JsonException& e) {
        throw Platform::FormatException(asset + e.what());
    }
}

}  // namespace Zelt::Framework::Core
