/*
 * Checks the rich text parser at three levels: single colour values, the styled characters Parse
 * produces, and the plain text StripTags leaves. Parse takes the text, a base size and a switch
 * for tags, and returns one entry per visible character or sprite, each carrying its own style.
 * Markup that cannot be understood stays in the text as ordinary characters.
 */
#include "platform/render/RichText.h"

#include <gtest/gtest.h>

using Platform::Color;
using Platform::Render::RichChar;
using Platform::Render::RichText;

TEST(RichText, HexAndNamedColours) {
    struct Case {
        const char* text;
        bool ok;
        Color color;
    };
    // Short forms double each digit, so F80 becomes FF, 88, 00, or 255, 136, 0. Four digits
    // include alpha: FF80 is 255, 255, 136 with alpha 0. Five digits fit no form and are refused.
    const Case cases[] = {
        {"#FF8000", true, Color::FromBytes(255, 128, 0)},
        {"#ff800080", true, Color::FromBytes(255, 128, 0, 128)},
        {"#F80", true, Color::FromBytes(255, 136, 0)},
        {"#F808", true, Color::FromBytes(255, 136, 0, 136)},
        {"\"#ED184A\"", true, Color::FromBytes(237, 24, 74)},
        {"red", true, Color{1, 0, 0, 1}},
        {"WHITE", true, Color{1, 1, 1, 1}},
        {"#FF80", true, Color::FromBytes(255, 255, 136, 0)},
        {"#GG0000", false, {}},
        {"#12345", false, {}},
        {"FF8000", false, {}},  // a bare number is not a colour name
        {"", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto got = RichText::ParseColor(c.text);
        // Ends the test on a mismatch, so the dereference below never touches an empty optional.
        ASSERT_EQ(got.has_value(), c.ok);
        if (c.ok) {
            EXPECT_EQ(*got, c.color);
        }
    }
}

TEST(RichText, TagsStyleTheCharactersBetweenThem) {
    // The base size is 40. A plain size is absolute, giving 170, while 50% is relative to the
    // base, giving 20. The last size tag is never closed and still applies to the end.
    const auto chars = RichText::Parse("a<b>b<color=#00FF00>c</b>d</color><size=170>e</size><size=50%>f", 40, true);
    ASSERT_EQ(chars.size(), 6u);
    EXPECT_FALSE(chars[0].bold);
    EXPECT_TRUE(chars[1].bold);
    EXPECT_TRUE(chars[2].bold);
    EXPECT_EQ(*chars[2].color, (Color{0, 1, 0, 1}));
    // Closing the outer tag first keeps the inner one.
    EXPECT_FALSE(chars[3].bold);
    EXPECT_EQ(*chars[3].color, (Color{0, 1, 0, 1}));
    // With no colour tag open the field is empty, not some default colour.
    EXPECT_FALSE(chars[4].color.has_value());
    EXPECT_FLOAT_EQ(chars[4].size, 170);
    EXPECT_FLOAT_EQ(chars[5].size, 20);
    EXPECT_FLOAT_EQ(chars[0].size, 40);
}

TEST(RichText, InlineSpritesAreOneCharacter) {
    const auto chars = RichText::Parse("<sprite name=\"coin\"> 5", 40, true);
    ASSERT_EQ(chars.size(), 3u);
    // Codepoint 0 marks an entry that stands for a sprite, with the name held in its own field.
    // Quotes around the name are optional.
    EXPECT_EQ(chars[0].codepoint, 0u);
    EXPECT_EQ(chars[0].sprite, "coin");
    EXPECT_EQ(chars[1].codepoint, U' ');
    EXPECT_EQ(RichText::Parse("<sprite name=Gems#Blue>", 40, true)[0].sprite, "Gems#Blue");
}

TEST(RichText, UnknownAndBrokenTagsStayLiteral) {
    EXPECT_EQ(RichText::StripTags("<i>x</i>"), "<i>x</i>");
    EXPECT_EQ(RichText::StripTags("<color=#nothex>x"), "<color=#nothex>x");
    EXPECT_EQ(RichText::StripTags("a < b"), "a < b");
    // A closing tag with nothing open is dropped, whereas an opening tag with an unusable value is
    // kept as text.
    EXPECT_EQ(RichText::StripTags("</b>x<size=abc>"), "x<size=abc>");
    EXPECT_EQ(RichText::StripTags("<b><color=red>Zelt</color></b> ok"), "Zelt ok");
    // Rich text off: every character is literal.
    EXPECT_EQ(RichText::Parse("<b>x</b>", 10, false).size(), 8u);
    // Broken UTF-8 becomes a replacement character instead of stopping the text.
    const auto chars = RichText::Parse("a\xC3", 10, true);
    // C3 announces a two-byte sequence that the text ends without, so the lone byte yields one
    // replacement entry after the "a".
    ASSERT_EQ(chars.size(), 2u);
    EXPECT_EQ(chars[1].codepoint, U'\uFFFD');
    EXPECT_EQ(RichText::StripTags("é"), "é");
}
