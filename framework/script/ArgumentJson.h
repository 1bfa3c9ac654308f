// Reads a script's argument object: JSON whose member names may stand without quotes.
#pragma once

#include <string_view>

#include "platform/json/Json.h"

namespace Zelt::Framework::Utils::ZeltScript {

struct ArgumentJson {
    // The object; FormatException naming the fault for malformed text or a non-object.
    static Platform::Json::Json Parse(std::string_view text);
};

}  // namespace Zelt::Framework::Utils::ZeltScript
