/*
 * Checks the tolerant JSON reader from both sides: the loose forms it must accept and the exact
 * reason, line and column of what it refuses. Accepted texts are compared by dumping the result as
 * strict JSON. The last two tests guard against hostile shapes, very deep nesting and random
 * edits, where the reader may give a value or a JsonException but nothing else.
 */
#include "platform/json/RelaxedReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using Platform::Json::Json;
using Platform::Json::JsonException;
using Platform::Json::ParseRelaxed;

TEST(RelaxedReader, AcceptsTheHandWrittenForms) {
    struct Case {
        const char* text;
        const char* json;
    };
    const Case cases[] = {
        {"{amount: 5, id: \"gold\"}", R"({"amount":5,"id":"gold"})"},
        {"{min: 1, max: 5}", R"({"min":1,"max":5})"},
        {"{elements: {small: 3, big: 1}}", R"({"elements":{"small":3,"big":1}})"},
        {"{'single': 'it\\'s', \"d\": 'say \"hi\"'}", R"({"single":"it's","d":"say \"hi\""})"},
        {"{text: \"Func#0f8fad5b-d9cb-469f-a165-70867728950e\"}", R"({"text":"Func#0f8fad5b-d9cb-469f-a165-70867728950e"})"},
        {"{_a$1: true, 2x: null, n: -0.5e1}", R"({"_a$1":true,"2x":null,"n":-5.0})"},
        {"[1, 2, 3,]", "[1,2,3]"},
        {"{a: 1,}", R"({"a":1})"},
        {"  // comment\n{a: /* inline */ 1}\n", R"({"a":1})"},
        {"\xEF\xBB\xBF[]", "[]"},
        {"\"\\u00e9\\ud83d\\ude00\\n\"", "\"\xC3\xA9\xF0\x9F\x98\x80\\n\""},
        {"{caf\xC3\xA9: 1}", "{\"caf\xC3\xA9\":1}"},
        {"9223372036854775807", "9223372036854775807"},
        {"18446744073709551615", "18446744073709551615"},
        {"18446744073709551616", "1.8446744073709552e+19"},
        {"{a: 1, a: 2}", R"({"a":2})"},
        {"undefined", "null"},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseRelaxed(c.text).dump(), c.json) << c.text;
    // These two can't be in the table: dump writes both as null.
    EXPECT_TRUE(std::isnan(ParseRelaxed("NaN").get<double>()));
    EXPECT_EQ(ParseRelaxed("-Infinity").get<double>(), -INFINITY);
}

TEST(RelaxedReader, MalformedTextsFailWithLineAndColumn) {
    struct Case {
        const char* text;
        int line, column;
        const char* reason;
    };
    // Columns count from 1, and an error at the end of the text points one past its last
    // character: "[1, 2" has five, so column 6. An unclosed comment and a number out of range are
    // reported where they start, an unclosed string where the text ends.
    const Case cases[] = {
        {"", 1, 1, "No JSON value in the text"},
        {"{a 1}", 1, 4, "Unexpected '1' after the member name 'a'; expected ':'"},
        {"{a:}", 1, 4, "Unexpected '}' while reading a value"},
        {"{a: 1 b: 2}", 1, 7, "Unexpected 'b' in an object; expected ',' or '}'"},
        {"[1, 2", 1, 6, "Unexpected end of text in an array; expected ',' or ']'"},
        {"[1,,2]", 1, 4, "Unexpected ',' while reading a value"},
        {"{\n  \"abc", 2, 7, "Unterminated string"},
        {"{a: 1} x", 1, 8, "Unexpected 'x' after the end of the JSON value"},
        {"{: 1}", 1, 2, "Unexpected ':' where a member name was expected"},
        {"{a: tru}", 1, 5, "Unexpected 't' while reading a value"},
        {"{a: 1.}", 1, 7, "Unexpected '}' after the decimal point"},
        {"{a: -}", 1, 6, "Unexpected '}' in a number"},
        {"{a: 12ab}", 1, 7, "Unexpected 'a' in a number"},
        {"{a: 1e}", 1, 7, "Unexpected '}' in the exponent of a number"},
        {"'\\x'", 1, 3, "Bad escape \\x in a string"},
        {"'\\u12G4'", 1, 6, "Invalid \\u escape"},
        {"/* open", 1, 1, "Unterminated comment"},
        {"1e999", 1, 1, "Number 1e999 is out of range"},
    };
    for (const auto& c : cases) {
        try {
            ParseRelaxed(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const JsonException& e) {
            EXPECT_EQ(e.Reason(), c.reason) << c.text;
            EXPECT_EQ(e.Line(), c.line) << c.text;
            EXPECT_EQ(e.Column(), c.column) << c.text;
        }
    }
    EXPECT_FALSE(Platform::Json::TryParseRelaxed("{"));
}

TEST(RelaxedReader, DeepNestingIsRefusedNotACrash) {
    // With unlimited recursion per bracket this would overflow the stack; 500 levels must still be
    // accepted.
    std::string deep(100000, '[');
    EXPECT_THROW(ParseRelaxed(deep), JsonException);
    std::string fine = std::string(500, '[') + std::string(500, ']');
    EXPECT_NO_THROW(ParseRelaxed(fine));
}

TEST(RelaxedReader, MutatedTextsParseOrFailCleanly) {
    const std::string seeds[] = {
        "{amount: 5, id: \"gold\", list: [1, 2.5e3, -0.1, 'x\\u00e9'], nested: {a: {b: null}}} // end",
        "[true, false, NaN, -Infinity, 18446744073709551616, {'k': \"v\\n\"}, /* c */ []]",
    };
    const char alphabet[] = "{}[]:,'\"\\/*-+.eE0123456789abtnu \n\t\x80\xff";
    // A fixed start makes every run try the same texts, so a failure can be repeated.
    std::uint32_t state = 12345;
    auto next = [&] { return state = state * 1664525u + 1013904223u; };
    int parsed = 0;
    for (int round = 0; round < 5000; ++round) {
        std::string text = seeds[round % 2];
        int edits = 1 + static_cast<int>(next() % 4);
        // Erasing can empty the text, and the modulo below would then divide by zero.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            std::size_t at = next() % text.size();
            // The array ends with a terminating zero, which the subtraction keeps out of the draw.
            char ch = alphabet[next() % (sizeof alphabet - 1)];
            switch (next() % 3) {
                case 0: text[at] = ch; break;
                case 1: text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), ch); break;
                default: text.erase(at, 1 + next() % 3); break;
            }
        }
        // About one text in five is cut short. The + 1 allows the full length and keeps the
        // divisor above zero for an empty text.
        if (next() % 5 == 0) text.resize(next() % (text.size() + 1));
        try {
            // Only JsonException is caught, so another exception fails the test.
            ParseRelaxed(text);
            ++parsed;
        } catch (const JsonException&) {
        }
    }
    // If every text failed, the rounds would have exercised only the error paths.
    EXPECT_GT(parsed, 0);
}
