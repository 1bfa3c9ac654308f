/*
 * Checks the byte order, text forms and random creation of Guid. The stored bytes and the printed
 * digits differ in order, so byte round trips and text round trips are tested against each other.
 */
#include "platform/core/Guid.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/core/Exceptions.h"

using Platform::Guid;

TEST(Guid, ByteArrayUsesTheRuntimeOrder) {
    // Digest bytes 00 11 22 ... ff read as a GUID print with the first three groups reversed.
    Guid::Bytes bytes{};
    // Multiplying by 0x11 repeats the digit, giving 00, 11 up to ff (15 * 17 = 255), so a
    // misplaced byte shows up in the text.
    for (int i = 0; i < 16; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 0x11);
    Guid g(bytes);
    EXPECT_EQ(g.ToString(), "33221100-5544-7766-8899-aabbccddeeff");
    EXPECT_EQ(g.ToByteArray(), bytes);
    EXPECT_EQ(Guid::Parse("33221100-5544-7766-8899-aabbccddeeff").ToByteArray(), bytes);
}

TEST(Guid, TextFormsParseBack) {
    // Upper-case digits are accepted, but output is lower case.
    Guid g = Guid::Parse("0F8FAD5B-D9CB-469F-A165-70867728950E");
    EXPECT_EQ(g.ToString(), "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(g.ToString("N"), "0f8fad5bd9cb469fa16570867728950e");
    EXPECT_EQ(g.ToString("B"), "{0f8fad5b-d9cb-469f-a165-70867728950e}");
    EXPECT_EQ(Guid::Parse(g.ToString("N")), g);
    EXPECT_EQ(Guid::Parse(g.ToString("B")), g);
    EXPECT_THROW(g.ToString("X"), Platform::FormatException);
    EXPECT_EQ(Guid().ToString(), "00000000-0000-0000-0000-000000000000");

    // One digit short, a letter in place of a hyphen, a non-hex digit, and a brace that is never
    // closed.
    for (const char* bad : {"", "0f8fad5b-d9cb-469f-a165-70867728950", "0f8fad5bxd9cb-469f-a165-70867728950e",
                            "0f8fad5b-d9cb-469f-a165-70867728950g", "{0f8fad5b-d9cb-469f-a165-70867728950e"}) {
        EXPECT_FALSE(Guid::TryParse(bad)) << bad;
        EXPECT_THROW(Guid::Parse(bad), Platform::FormatException) << bad;
    }
}

TEST(Guid, NewGuidsAreRandomVersionFour) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        std::string text = Guid::NewGuid().ToString();
        ASSERT_EQ(text.size(), 36u);
        // Position 14 opens the third group and holds the version. Position 19 opens the fourth,
        // whose top two bits are fixed to 10, which leaves 8, 9, a or b.
        EXPECT_EQ(text[14], '4');
        EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 200u);
}
