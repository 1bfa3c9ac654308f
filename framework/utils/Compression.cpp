/*
 * Packs byte arrays into gzip and unpacks them with zlib, each in a single call on a buffer sized
 * beforehand. Compress sizes it from zlib's upper bound; Decompress takes the length stated in the
 * trailer, holds it against the limit before allocating, and afterwards checks the real outcome
 * against it. Once zlib's state is set up, both copy their results out and release it before
 * throwing, so a failure leaks nothing.
 */
#include "framework/utils/Compression.h"

#include <zlib.h>

#include <string>

#include "platform/core/Exceptions.h"

namespace Zelt::Framework::Utils {

namespace {
constexpr int kGzipWindowBits = 15 + 16;  // zlib's switch for the gzip wrapper

// The last four bytes hold the uncompressed length modulo 2^32, low byte first: 00 01 00 00 is
// 256. Needs at least four bytes of input.
std::uint32_t ReadTrailerLength(const std::vector<std::uint8_t>& data) {
    const std::size_t n = data.size();
    return std::uint32_t(data[n - 4]) | std::uint32_t(data[n - 3]) << 8 |
           std::uint32_t(data[n - 2]) << 16 | std::uint32_t(data[n - 1]) << 24;
}
}  // namespace

std::vector<std::uint8_t> Compression::Compress(const std::vector<std::uint8_t>& data) {
    z_stream zs{};
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw Platform::InvalidOperationException("gzip: the compressor could not be initialised");
    // With this much room one Z_FINISH call can complete the stream; the excess is cut off below.
    std::vector<std::uint8_t> out(deflateBound(&zs, static_cast<uLong>(data.size())) + 32);
    zs.next_in = const_cast<Bytef*>(data.data());
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&zs, Z_FINISH);
    const std::size_t written = zs.total_out;
    deflateEnd(&zs);
    if (rc != Z_STREAM_END) throw Platform::InvalidOperationException("gzip: compression did not finish");
    out.resize(written);
    return out;
}

std::vector<std::uint8_t> Compression::Decompress(const std::vector<std::uint8_t>& data, std::size_t maxOutput) {
    // 10-byte header and 8-byte trailer at the least.
    if (data.size() < 18) throw Platform::FormatException("gzip: input is too short to be a gzip stream");
    // The length check above has to come first, as it makes these reads and the trailer read
    // valid.
    if (data[0] != 0x1f || data[1] != 0x8b) throw Platform::FormatException("gzip: input does not start with the gzip magic bytes");
    const std::uint32_t claimed = ReadTrailerLength(data);
    if (claimed > maxOutput)
        throw Platform::FormatException("gzip: stated length " + std::to_string(claimed) + " exceeds the limit of " +
                                        std::to_string(maxOutput) + " bytes");

    z_stream zs{};
    if (inflateInit2(&zs, kGzipWindowBits) != Z_OK)
        throw Platform::InvalidOperationException("gzip: the decompressor could not be initialised");
    // One byte beyond the stated length, so a stream that holds more than it claims shows itself.
    std::vector<std::uint8_t> out(std::size_t{claimed} + 1);
    zs.next_in = const_cast<Bytef*>(data.data());
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    const int rc = inflate(&zs, Z_FINISH);
    const std::string zmsg = zs.msg ? zs.msg : "bad stream";
    const std::size_t produced = zs.total_out;
    const std::size_t consumed = zs.total_in;
    inflateEnd(&zs);
    // Tested before rc, because a full buffer also ends without Z_STREAM_END and would pass for
    // truncation. With 10 bytes stated and 50 present, the 11-byte buffer fills and 11 > 10 gives
    // the right message.
    if (produced > claimed) throw Platform::FormatException("gzip: the stream holds more data than its stated length");
    // zlib checks the CRC and length in the trailer itself and reports a mismatch as this code.
    if (rc == Z_DATA_ERROR) throw Platform::FormatException("gzip: corrupt data (" + zmsg + ")");
    if (rc != Z_STREAM_END) throw Platform::FormatException("gzip: the stream is truncated");
    if (produced != claimed) throw Platform::FormatException("gzip: the stream's length does not match its trailer");
    // Inflating stops at the end of the first member, so a second member or padding leaves input
    // unconsumed.
    if (consumed != data.size()) throw Platform::FormatException("gzip: unexpected bytes after the end of the stream");
    out.resize(produced);
    return out;
}

}  // namespace Zelt::Framework::Utils
