#include "framework/script/CallScanner.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <optional>
#include <string>
#include <vector>

using Zelt::Framework::Utils::ZeltScript::CallScanner;

namespace {
// "Name|args" for every top-level call.
std::vector<std::string> Calls(const std::string& text) {
    std::vector<std::string> out;
    for (const auto& m : CallScanner(text).FindAll()) {
        out.push_back(std::string(m.name) + "|" + std::string(m.arguments));
        EXPECT_EQ(text[m.begin], '#');
        EXPECT_EQ(text[m.end - 1], ')');
    }
    return out;
}
}  // namespace

TEST(CallScanner, FindsTopLevelCallsByBracketCount) {
    struct Case {
        const char* text;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"#Print(text: 1)", {"Print|text: 1"}},
        {"#Print (text: 1)", {}},                               // blank before '(' is no call
        {"# Print(x)", {}},
        {"#(x)", {}},
        {"before #A(1) between #B(2) after", {"A|1", "B|2"}},   // text order, the rest ignored
        {"#A(x: #B(y: #C(1)))", {"A|x: #B(y: #C(1))"}},         // nested calls stay inside
        {"#A(x, #B(1)", {"B|1"}},                               // unbalanced A, inner B found
        {"#A(\"(\")", {}},                                      // quoted '(' still counts
        {"#A(\")\") tail", {"A|\""}},                           // quoted ')' ends the call early
        {"#A()", {"A|"}},
        {"#A(\n  x: 1,\n  y: 2\n)", {"A|\n  x: 1,\n  y: 2\n"}},  // line breaks anywhere
        {"##A(1)", {"A|1"}},
        {"a#B_2(1)", {"B_2|1"}},
        {"#A((1)(2))#B(3)", {"A|(1)(2)", "B|3"}},
        {"#\xC3\xA9t\xC3\xA9(1)", {"\xC3\xA9t\xC3\xA9|1"}},     // non-ASCII letters are word characters
        {"#A\xE2\x80\x94(1)", {}},                              // a dash is not
        {"\"Func#0b5e2f1c-1d2e-4f00-8a9b-0c1d2e3f4a5b\"", {}},  // placeholders never match
        {")))#A(1)(((", {"A|1"}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Calls(c.text), c.calls) << c.text;
}

TEST(CallScanner, FindStartsAtOffset) {
    const std::string text = "#A(1) #B(2)";
    CallScanner scanner(text);
    auto first = scanner.Find(0);
    ASSERT_TRUE(first);
    auto second = scanner.Find(first->end);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->name, "B");
    EXPECT_FALSE(scanner.Find(second->end));
    // A search that starts inside a call sees the inner structure.
    EXPECT_EQ(scanner.Find(1)->name, "B");
}

TEST(CallScanner, ManyUnbalancedCallsStayLinear) {
    // Every '#a(' is unbalanced; a naive rescan per '#' would be quadratic.
    std::string text;
    for (int i = 0; i < 200000; ++i) text += "#a(";
    text += "#z(1)";
    const auto calls = Calls(text);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], "z|1");
}

TEST(CallScanner, FirstUnclosedIsWhereACallThatNeverBalancesStarts) {
    struct Case {
        const char* text;
        std::optional<std::size_t> at;
    };
    const Case cases[] = {
        {"#A(1) #B(2)", std::nullopt},
        {"#A(currency: \"gold\", amount: ", 0},
        {"#A(1) #B(x: #C(2)", 6},
        {"#A(x: #B(1)", 0},       // the inner call balances, the outer does not
        {"(#A(1)", std::nullopt},  // a stray bracket is not a call
        {"#A (1", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(CallScanner(c.text).FirstUnclosed(), c.at) << c.text;
}

// Scanning holds the calls still open, not a table per byte of text (which took 32 bytes a byte).
TEST(CallScanner, ALongTextScansWithoutMemoryInProportionToIt) {
    std::string text(16u << 20, 'x');
    text += "#A(1)";
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    const auto calls = CallScanner(text).FindAll();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(CallScanner(text).FirstUnclosed());
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64L * 1024) << "peak grew by " << (after.ru_maxrss - before.ru_maxrss) << " KiB";
}
