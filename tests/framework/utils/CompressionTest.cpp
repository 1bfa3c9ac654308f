/*
 * Tests gzip compression by round trips, by damaging a good stream in one place at a time, and by
 * limiting the output size. The inputs come from short texts and a repeatable generator, so a
 * failure shows up again on the next run.
 */
#include "framework/utils/Compression.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Exceptions.h"

using Zelt::Framework::Utils::Compression;
using Bytes = std::vector<std::uint8_t>;

namespace {
Bytes FromText(const std::string& s) { return Bytes(s.begin(), s.end()); }
// The 32-bit state wraps by unsigned arithmetic and each byte is its upper half modulo 7. The
// values 0 to 6 therefore compress well without being one repeated byte.
Bytes Pattern(std::size_t n) {
    Bytes b(n);
    std::uint32_t x = 12345;
    for (auto& v : b) { x = x * 1103515245u + 12345u; v = static_cast<std::uint8_t>((x >> 16) % 7); }
    return b;
}
}  // namespace

TEST(Compression, RoundTripsIncludingEmpty) {
    for (const Bytes& input : {Bytes{}, FromText("a"), FromText("hello, hello, hello"), Pattern(1 << 20)}) {
        const Bytes gz = Compression::Compress(input);
        // A gzip stream has at least a 10-byte header and an 8-byte trailer, even for empty input.
        ASSERT_GE(gz.size(), 18u);
        EXPECT_EQ(gz[0], 0x1f);
        EXPECT_EQ(gz[1], 0x8b);
        EXPECT_EQ(Compression::Decompress(gz), input);
    }
}

TEST(Compression, RejectsCorruptOrLyingInput) {
    const Bytes good = Compression::Compress(Pattern(5000));
    struct Case { const char* what; Bytes data; };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"not gzip", FromText("this is plainly not a gzip stream")});
    cases.push_back({"truncated", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2))});
    Bytes trailing = good; trailing.push_back(0); trailing.push_back(1);
    cases.push_back({"trailing bytes", trailing});
    Bytes flipped = good; flipped[good.size() / 2] ^= 0x5a;
    cases.push_back({"flipped byte", flipped});
    // The last four bytes hold the original length, lowest byte first. 5000 is 0x1388, so lowering
    // 0x88 to 0x87 claims 4999.
    Bytes shortLen = good; shortLen[good.size() - 4] -= 1;   // claims one byte less
    cases.push_back({"length too small", shortLen});
    Bytes longLen = good; longLen[good.size() - 4] += 1;     // claims one byte more
    cases.push_back({"length too large", longLen});
    Bytes huge = good; huge[good.size() - 1] = 0xff;         // claims ~4 GiB
    cases.push_back({"absurd length", huge});
    for (const auto& c : cases) {
        EXPECT_THROW(Compression::Decompress(c.data), Platform::FormatException) << c.what;
    }
}

TEST(Compression, HonoursTheOutputBound) {
    const Bytes gz = Compression::Compress(Pattern(10000));
    EXPECT_THROW(Compression::Decompress(gz, 9999), Platform::FormatException);
    // The bound is inclusive: 10000 bytes fit a limit of 10000 and fail at 9999.
    EXPECT_EQ(Compression::Decompress(gz, 10000).size(), 10000u);
}
