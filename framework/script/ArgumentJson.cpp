/*
 * Parses argument text into a JSON object and reports bad input with a shortened copy of the text
 * in the message.
 */
#include "framework/script/ArgumentJson.h"

#include <string>

#include "platform/core/Exceptions.h"
#include "platform/json/Json.h"

namespace Zelt::Framework::Utils::ZeltScript {

namespace {
std::string Excerpt(std::string_view text) {
    // 117 bytes plus three dots keep a cut text at 120.
    return text.size() > 120 ? std::string(text.substr(0, 117)) + "..." : std::string(text);
}
}  // namespace

Platform::Json::Json ArgumentJson::Parse(std::string_view text) {
    Platform::Json::Json json;
    try {
        json = Platform::Json::ParseRelaxed(text);
    } catch (const Platform::FormatException& e) {
        throw Platform::FormatException("Script arguments are not valid JSON (" + std::string(e.what()) + "): " +
                                        Excerpt(text));
    }
    // Text such as [1] can parse without error, so the kind needs its own check.
    if (!json.is_object()) throw Platform::FormatException("Script arguments are not a JSON object: " + Excerpt(text));
    return json;
}

}  // namespace Zelt::Framework::Utils::ZeltScript
