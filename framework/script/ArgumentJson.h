// Reads a script's argument object: JSON whose member names may stand without quotes.
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace Zelt::Framework::Utils::ZeltScript {

struct ArgumentJson {
    // The object; FormatException naming the fault for malformed text or a non-object.
    static nlohmann::ordered_json Parse(std::string_view text);
};

}  // namespace Zelt::Framework::Utils::ZeltScript
