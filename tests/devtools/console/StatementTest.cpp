/*
 * Pins how a console line is cut into tokens and how an edited line is put back together. Each
 * test builds a Statement from raw text and reads back its tokens, positions or rewritten text.
 * The flag passed as the second argument marks a line still being typed, where a trailing blank
 * opens a new empty token.
 */
#include "devtools/console/Statement.h"

#include <gtest/gtest.h>

namespace {

using Zelt::Dev::Console::Statement;

std::vector<std::string> Texts(const Statement& s) {
    std::vector<std::string> out;
    for (const auto& t : s.Tokens()) out.push_back(t.text);
    return out;
}

TEST(StatementTest, TokensAreQuotedRunsOrRunsOfNonBlanks) {
    struct Case {
        std::string text;
        bool input;
        std::vector<std::string> tokens;
    };
    const std::vector<Case> cases = {
        {"", false, {}},
        {"   ", false, {}},
        {"add_currency  gold\t1.5", false, {"add_currency", "gold", "1.5"}},
        {"generic \"A title\" text \"\"", false, {"generic", "\"A title\"", "text", "\"\""}},
        {"say \"unclosed quote", false, {"say", "\"unclosed", "quote"}},
        {"a\"b c\"", false, {"a\"b", "c\""}},
        {"add_currency ", false, {"add_currency"}},
        {"add_currency ", true, {"add_currency", ""}},
        {"", true, {}},
    };
    // Texts keeps the quotes, because Tokens holds the text as typed. Arguments, checked after the
    // loop, drops both the instruction and the quotes.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text);
        EXPECT_EQ(Texts(Statement(k.text, k.input)), k.tokens);
    }
    Statement quoted("generic \"A title\"");
    EXPECT_EQ(quoted.Instruction(), "generic");
    EXPECT_EQ(quoted.Arguments(), (std::vector<std::string>{"A title"}));
    EXPECT_TRUE(quoted.Item(1).IsDoubleQuoted());
}

TEST(StatementTest, PositionsCountUtf16Units) {
    // "é" is one unit, the emoji (above U+FFFF) two.
    Statement s("é \xF0\x9F\x98\x80x y", true);
    // Unit positions: é 0, blank 1, emoji 2 and 3, x 4, blank 5, y 6. Byte offsets would put the
    // second token at 3.
    ASSERT_EQ(s.Length(), 3);
    EXPECT_EQ(s.Item(1).StartIndex, 2);
    EXPECT_EQ(s.Item(1).Length, 3);
    EXPECT_EQ(s.Item(2).StartIndex, 6);
    Statement trailing("ab ", true);
    EXPECT_EQ(trailing.Item(1).StartIndex, 3);
    EXPECT_EQ(trailing.Item(1).Length, 0);
}

TEST(StatementTest, ReplaceTokenQuotesAndAppendsABlankAfterTheLast) {
    struct Case {
        std::string text;
        int index;
        std::string value;
        std::string result;
    };
    // The closing blank appears only when the last token is replaced, so "go 5" gains none after
    // "gold".
    const std::vector<Case> cases = {
        {"add_currency go", 1, "gold", "add_currency gold "},
        {"add_currency go 5", 1, "gold", "add_currency gold 5"},
        {"generic hi", 1, "two words", "generic \"two words\" "},
        {"generic \"old one\" x", 1, "new", "generic \"new\" x"},
        {"add_currency ", 1, "gold", "add_currency gold "},
        {"help", 3, "cmdlist", "helpcmdlist "},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text);
        Statement s(k.text, true);
        s.ReplaceToken(k.index, k.value);
        EXPECT_EQ(s.Text(), k.result);
    }
}

TEST(StatementTest, GetTokenAtFindsTheTokenUnderAPosition) {
    Statement s("ab  cd ef");
    // Empty text is the one case here that yields null. Positions outside the text fall to the
    // first or last token.
    EXPECT_EQ(Statement("").GetTokenAt(0), nullptr);
    EXPECT_EQ(s.GetTokenAt(-1)->text, "ab");
    EXPECT_EQ(s.GetTokenAt(1)->text, "ab");
    EXPECT_EQ(s.GetTokenAt(3)->text, "ef");  // in the blanks between tokens: the last one
    EXPECT_EQ(s.GetTokenAt(4)->text, "cd");
    EXPECT_EQ(s.GetTokenAt(99)->text, "ef");
}

TEST(StatementTest, AVeryLongPastedLineIsScannedWithoutRecursion) {
    const std::string line = "print \"" + std::string(2'000'000, 'x') + "\" " + std::string(1'000'000, 'y');
    Statement s(line);
    // The three tokens are the instruction, the quoted run and the run of y. The argument size
    // excludes the two quotes.
    ASSERT_EQ(s.Length(), 3);
    EXPECT_EQ(s.Arguments()[0].size(), 2'000'000u);
}

}  // namespace
