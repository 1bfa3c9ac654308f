// Base64 text (standard alphabet, with padding, no line breaks) of bytes, and back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Zelt::Dev::Snapshot {

struct Base64 {
    static std::string Encode(const std::vector<std::uint8_t>& bytes);
    // FormatException for a text that is not padded base64.
    static std::vector<std::uint8_t> Decode(std::string_view text);
};

}  // namespace Zelt::Dev::Snapshot
