// gzip (RFC 1952) of byte arrays, for the diagnostic snapshot.
#pragma once

#include <cstdint>
#include <vector>

namespace Zelt::Framework::Utils {

struct Compression {
    // The complete gzip stream of `data` at the compressor's default level.
    static std::vector<std::uint8_t> Compress(const std::vector<std::uint8_t>& data);

    // Inflates one gzip member. The size trailer is only a hint: output is bounded by
    // `maxOutput`, the stream must end exactly at the end of `data`, and its CRC and length
    // must match; anything else throws Platform::FormatException naming the fault.
    static std::vector<std::uint8_t> Decompress(const std::vector<std::uint8_t>& data,
                                                std::size_t maxOutput = kDefaultMaxOutput);

    static constexpr std::size_t kDefaultMaxOutput = std::size_t{1} << 30;  // 1 GiB
};

}  // namespace Zelt::Framework::Utils
