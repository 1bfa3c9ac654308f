/*
 * Checks the script language from text to result: calls are parsed into function objects, nested
 * calls are linked to the parameters that hold them, and Execute evaluates the tree against a
 * FunctionData with its seed, arguments and shared result buckets. The table test folds each
 * outcome, failures included, into one string, while other tests keep the parsed objects and
 * inspect them. Tests that parse registered names rely on the fixture having registered them
 * first. The random tests compare the process-wide generator state around seeded draws. A few
 * tests build properties and FunctionData directly, without the parser.
 */
#include "framework/script/ZeltScript.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/script/FunctionData.h"
#include "framework/script/PrintZeltScriptFunction.h"
#include "framework/script/RandomNumberDoubleZeltScriptFunction.h"
#include "framework/script/RandomNumberZeltScriptFunction.h"
#include "framework/script/WeightedRandomZeltScriptFunction.h"
#include "framework/script/ZeltScriptProperty.h"
#include "framework/script/ZeltScriptPropertyConverter.h"
#include "platform/core/Exceptions.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/json/Json.h"
#include "tests/framework/script/ScriptTestFunctions.h"

using namespace Zelt::Framework::Utils::ZeltScript;

namespace {

class ZeltScriptTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite; the names stay registered for the tests that
    // follow.
    static void SetUpTestSuite() { ScriptTest::RegisterTestFunctions(); }
};

// Each top-level result as text, or "parse:<error type>" / "eval:<error type>".
std::vector<std::string> RunScript(const std::string& text) {
    FunctionList functions;
    try {
        // One call that fails to parse spoils the whole text: the result is then a single "parse:"
        // entry, even if calls before it were good.
        functions = ZeltScript::ParseFunctions(text);
    } catch (const std::exception& e) {
        return {std::string("parse:") + Platform::ExceptionTypeName(e)};
    }
    std::vector<std::string> out;
    // All calls of one text are evaluated against the same data, so they share its return buckets.
    FunctionData data;
    for (const auto& f : functions) {
        // Caught per call, so a failing function adds its own "eval:" entry and the calls after it
        // still run.
        try {
            out.push_back(ScriptResultText(f->Execute(data)));
        } catch (const std::exception& e) {
            out.push_back(std::string("eval:") + Platform::ExceptionTypeName(e));
        }
    }
    return out;
}

// Wraps the number 1 in the given count of calls, from the inside out: Nested(2) gives
// "#TestInt(value: #TestInt(value: 1))", and Nested(0) is just "1", with no call in it.
std::string Nested(int levels) {
    std::string text = "1";
    for (int i = 0; i < levels; ++i) text = "#TestInt(value: " + text + ")";
    return text;
}

}  // namespace

TEST_F(ZeltScriptTest, ParsesAndEvaluatesTable) {
    struct Case {
        std::string text;
        std::vector<std::string> results;
    };
    // Equal bounds make the first RandomNumber row predictable: min 2 and max 2 can only give 2.
    // The last two rows stand on either side of the depth limit: exactly MaxNestingDepth calls
    // still evaluate to 1, and one level more is refused while parsing, before anything is
    // executed.
    const Case cases[] = {
        {"#TestInt(value: 10)", {"10"}},
        {"x #TestInt(value: 1) y\n#TestText(value: \"two\") z", {"1", "two"}},  // text order, rest ignored
        {"#TestInt (value: 1)", {}},                                          // blank before '(' is no call
        {"no calls at all", {}},
        {"#TestInt(value: 1", {}},                                            // never closed: no call
        {"#Missing(x, #TestInt(value: 3)", {"3"}},                            // only the balanced inner call
        {"#TestText(value: #TestText(value: #TestText(value: \"deep\")))", {"deep"}},
        {"#TestInt(value: #TestInt(value: #TestInt(value: 4)))", {"4"}},
        {"#TestFloat(value: #RandomNumber(min: 2, max: 2))", {"2"}},
        {"#TestDouble(value: #RandomNumber(min: 1, max: 2))", {"eval:InvalidCastException"}},  // float is not double
        {"#TestInt(value: #RandomNumber(min: 1, max: 2))", {"eval:InvalidCastException"}},
        {"#TestText(value: #TestInt(value: 7))", {"7"}},                      // text parameters take any result's text
        {"#TestInt(value: null)", {"eval:NullReferenceException"}},
        {"#TestInt()", {"eval:NullReferenceException"}},
        {"#TestInt(value: \"Func#not-a-call\")", {"eval:NullReferenceException"}},  // reference with nothing linked
        {"#TestInt(value: \"5\")", {"5"}},                                    // text read as a number
        {"#TestInt(value: 2.5)", {"2"}},                                      // halves to even
        {"#TestText(value: 12)", {"12"}},                                      // a number read as text
        {"#TestDouble(value: 0.25)", {"0.25"}},
        {"#TestInt(VALUE: 8, unknown: 1)", {"8"}},                            // case-insensitive, unknown ignored
        {"#TestInt(value: 'x')", {"parse:FormatException"}},
        {"#TestInt(value: 1e10)", {"parse:FormatException"}},
        {"#TestInt(value: [1])", {"parse:FormatException"}},
        {"#TestInt(value: \"\x9F\")", {"parse:FormatException"}},  // not UTF-8: still a clear error
        {"#Nope(x: 1)", {"parse:Exception"}},
        {"#TestText(value: \"#TestInt(value: 1)\")", {"parse:FormatException"}},  // quoted call breaks the JSON
        {"#TestText(value: \"(\")", {}},                                          // quoted '(' unbalances
        {"#TestText(value: \")\")", {"parse:FormatException"}},                   // quoted ')' ends it early
        {"#WeightedRandom(elements: {a: #TestInt(value: 1)})", {"parse:FormatException"}},  // placeholder in a float map
        {"#TestInt(value: 1}, {value: 2)", {"parse:FormatException"}},
        {Nested(ZeltScript::MaxNestingDepth), {"1"}},
        {Nested(ZeltScript::MaxNestingDepth + 1), {"parse:FormatException"}},
    };
    for (const auto& c : cases) EXPECT_EQ(RunScript(c.text), c.results) << c.text;
}

TEST_F(ZeltScriptTest, UnknownNameAndEmptyTextMessages) {
    // Caught by hand because the message text is compared too; FAIL covers the case where nothing
    // is thrown.
    try {
        ZeltScript::ParseFunction("#Nope(x: 1)");
        FAIL();
    } catch (const Platform::Exception& e) {
        EXPECT_STREQ(e.what(), "Function Nope is not registered!");
    }
    try {
        ZeltScript::ParseFunction("plain text");
        FAIL();
    } catch (const Platform::Exception& e) {
        // Without a call in the text the name is empty, which leaves two blanks in a row in the
        // message.
        EXPECT_STREQ(e.what(), "Function  is not registered!");
    }
    // The list form treats the same text as a valid script with no calls, where the single form
    // throws.
    EXPECT_TRUE(ZeltScript::ParseFunctions("plain text").empty());
    // Only the first call counts; the rest of the text is ignored.
    auto f = ZeltScript::ParseFunction("#TestInt(value: 1) #Nope()");
    FunctionData data;
    EXPECT_EQ(f->Execute(data).As<std::int32_t>(), 1);
}

TEST_F(ZeltScriptTest, FirstRegistrationStays) {
    ZeltScript::AddFunction<ScriptTest::Echo<int>>("TestFirst");
    // The name is taken, so this registration has no effect. If it replaced the first one, 3 would
    // come back as text and the integer check below would fail.
    ZeltScript::AddFunction<ScriptTest::Echo<std::string>>("TestFirst");
    auto f = ZeltScript::ParseFunction("#TestFirst(value: 3)");
    FunctionData data;
    EXPECT_TRUE(f->Execute(data).Is<std::int32_t>());
    // The double variant has no script name.
    EXPECT_TRUE(ZeltScript::IsRegistered("RandomNumber"));
    EXPECT_FALSE(ZeltScript::IsRegistered("RandomNumberDouble"));
}

TEST_F(ZeltScriptTest, NestedCallsParseFirstAndLinkToTheirDirectParent) {
    // The log is a static shared by all Record objects, so entries from earlier parses must go
    // before the order is compared.
    ScriptTest::Record::Log().clear();
    auto root = ZeltScript::ParseFunction(
        "#TestRecord(name: \"root\", amount: 1, child: #TestRecord(name: \"mid\", amount: 2,"
        " child: #TestRecord(name: \"leaf\", amount: 3)))");
    // Innermost first: each nested call is complete before its parent is created.
    EXPECT_EQ(ScriptTest::Record::Log(), (std::vector<std::string>{"leaf", "mid", "root"}));

    auto* r = dynamic_cast<ScriptTest::Record*>(root.get());
    ASSERT_NE(r, nullptr);
    // OnParsed runs before linking: the parameter is a call, but not yet linked.
    EXPECT_FALSE(r->childWasLinkedInOnParsed);
    ASSERT_TRUE(r->child.IsFunction());
    // The root's child has to be "mid", not "leaf": the innermost call belongs to the call
    // directly around it, as the next cast confirms.
    auto* mid = dynamic_cast<ScriptTest::Record*>(r->child.GetFunction().get());
    ASSERT_NE(mid, nullptr);
    auto* leaf = dynamic_cast<ScriptTest::Record*>(mid->child.GetFunction().get());
    ASSERT_NE(leaf, nullptr);
    // The innermost call passes no child, so the property is absent, which differs from being a
    // call that is not linked.
    EXPECT_FALSE(leaf->child.IsPresent());

    // One bucket shared by the whole run, added into by every level; evaluation repeats.
    FunctionData data;
    root->Execute(data);
    root->Execute(data);
    auto totals = data.GetReturnData<std::map<std::string, int>>("totals");
    // Each run of the root evaluates mid, which evaluates leaf, and adds 1, 2 and 3 to their
    // names. Two runs on the same data double that to 2, 4 and 6; a bucket made anew for each run
    // or level would show smaller sums.
    EXPECT_EQ(*totals, (std::map<std::string, int>{{"leaf", 6}, {"mid", 4}, {"root", 2}}));
}

TEST_F(ZeltScriptTest, WorkedExamplePrintsWeightedPick) {
    std::vector<std::string> lines;
    // Print's output is observed through the log, so the handler collects the text of each
    // message.
    const auto hook = Platform::Log::AddHandler(
        [&](const std::string& text, const std::string&, Platform::LogType) { lines.push_back(text); });
    auto list = ZeltScript::ParseFunctions("#Print(text: #WeightedRandom(elements: {small: 3, big: 1}))");
    ASSERT_EQ(list.size(), 1u);
    auto* print = dynamic_cast<PrintZeltScriptFunction*>(list[0].get());
    ASSERT_NE(print, nullptr);
    auto* pick = dynamic_cast<WeightedRandomZeltScriptFunction*>(print->text.GetFunction().get());
    ASSERT_NE(pick, nullptr);
    // Keys keep the order written in the script; sorted by name, "big" would come first.
    EXPECT_EQ(pick->elements.Keys(), (std::vector<std::string>{"small", "big"}));

    FunctionData data;
    const auto result = list[0]->Execute(data);
    Platform::Log::RemoveHandler(hook);
    ASSERT_EQ(lines.size(), 1u);
    // No seed is set, so either key is a valid pick.
    EXPECT_TRUE(lines[0] == "small" || lines[0] == "big") << lines[0];
    // Print returns its parameter object, whose text form names the nested class.
    auto property = result.As<std::shared_ptr<ZeltScriptProperty<std::string>>>();
    // The result points at the function's own property, not at a copy of it.
    EXPECT_EQ(property.get(), &print->text);
    EXPECT_EQ(ScriptResultText(result), "[Function] WeightedRandomZeltScriptFunction");
}

TEST_F(ZeltScriptTest, SeededDrawsRepeatAndLeaveGlobalSequence) {
    auto number = ZeltScript::ParseFunction("#RandomNumber(min: 0, max: 1000)");
    auto pick = ZeltScript::ParseFunction("#WeightedRandom(elements: {a: 1, b: 1, c: 1, d: 1})");
    FunctionData seeded;
    seeded.seed = 77;

    // Puts the global generator into a known state, which the checks below use as their reference.
    Platform::Random::InitState(5);
    const auto before = Platform::Random::state();
    const float first = number->Execute(seeded).As<float>();
    const auto firstPick = pick->Execute(seeded).As<std::string>();
    // Equal states mean that both seeded draws left the global sequence where it was, so other
    // users of the generator do not notice them.
    EXPECT_EQ(Platform::Random::state(), before);
    for (int i = 0; i < 5; ++i) {
        // Each Execute starts again from seed 77, so it repeats the first result instead of moving
        // on to the next number of a sequence.
        EXPECT_EQ(number->Execute(seeded).As<float>(), first);
        EXPECT_EQ(pick->Execute(seeded).As<std::string>(), firstPick);
    }
    EXPECT_EQ(Platform::Random::state(), before);

    // A nested seeded draw restores the state the outer seeding set, so the outer draw repeats too.
    auto nested = ZeltScript::ParseFunction("#RandomNumber(min: #RandomNumber(min: 0, max: 10), max: 20)");
    const float n = nested->Execute(seeded).As<float>();
    EXPECT_EQ(nested->Execute(seeded).As<float>(), n);
    // The inner draw supplies a min between 0 and 10, so the outer result can lie anywhere from 0
    // to 20.
    EXPECT_GE(n, 0.0f);
    EXPECT_LE(n, 20.0f);

    // Without a seed each run continues the global sequence.
    FunctionData plain;
    std::set<float> seen;
    // The seeded draws above left the generator at the state set by InitState(5), so these twenty
    // values are the same in each test run.
    for (int i = 0; i < 20; ++i) seen.insert(number->Execute(plain).As<float>());
    EXPECT_NE(Platform::Random::state(), before);
    // The threshold leaves room for a few equal floats, while a generator that stood still would
    // give just one.
    EXPECT_GT(seen.size(), 15u);
}

TEST_F(ZeltScriptTest, RandomNumberRangeAndPossibleResults) {
    auto f = ZeltScript::ParseFunction("#RandomNumber(min: 1.5, max: 2)");
    FunctionData data;
    for (int i = 0; i < 200; ++i) {
        const float v = f->Execute(data).As<float>();
        // Both bounds are inclusive. ASSERT stops at the first bad draw instead of reporting up to
        // 200 of them.
        ASSERT_GE(v, 1.5f);
        ASSERT_LE(v, 2.0f);
    }
    // For a range the possible results are its two bounds, min first, and not the values between
    // them.
    const auto results = *f->GetAllPossibleResults();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].As<float>(), 1.5f);
    EXPECT_EQ(results[1].As<float>(), 2.0f);
    // A nested text result cannot be a float possibility.
    auto bad = ZeltScript::ParseFunction("#RandomNumber(min: #WeightedRandom(elements: {a: 1}), max: 2)");
    EXPECT_THROW(bad->GetAllPossibleResults(), Platform::InvalidCastException);
}

TEST_F(ZeltScriptTest, WeightedRandomEdges) {
    FunctionData data;
    // With nothing to pick from, whether the map is empty or the parameter is absent, the result
    // is a null value and not an exception.
    EXPECT_TRUE(ZeltScript::ParseFunction("#WeightedRandom(elements: {})")->Execute(data).IsNull());
    EXPECT_TRUE(ZeltScript::ParseFunction("#WeightedRandom()")->Execute(data).IsNull());
    auto zeros = ZeltScript::ParseFunction("#WeightedRandom(elements: {x: 0, y: 0})");
    // When the weights add up to zero the last key is returned, here "y", and the seeded run below
    // does the same.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(zeros->Execute(data).As<std::string>(), "y");
    data.seed = 3;
    EXPECT_EQ(zeros->Execute(data).As<std::string>(), "y");

    FunctionData plain;
    auto pick = ZeltScript::ParseFunction("#WeightedRandom(elements: {small: 3, never: 0, big: 1})");
    std::map<std::string, int> counts;
    for (int i = 0; i < 4000; ++i) ++counts[pick->Execute(plain).As<std::string>()];
    // Looked up with count, since indexing the map would insert the key. A weight of 0 between two
    // positive ones must not be drawn.
    EXPECT_EQ(counts.count("never"), 0u);
    // Small has 3 of the total weight 4, so 4000 draws give about 4000 * 3 / 4 = 3000. The
    // standard deviation is near 27, which makes a miss by 200 practically impossible for a
    // correct pick.
    EXPECT_NEAR(counts["small"], 3000, 200);
    const auto keys = *pick->GetAllPossibleResults();
    // The possible results list the keys in script order and include "never", although its weight
    // of 0 keeps it from being drawn.
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[2].As<std::string>(), "big");
}

TEST_F(ZeltScriptTest, RandomNumberDoubleGivesWholeNumbers) {
    // Halves go to the even neighbour: 2.5 becomes 2 but 3.5 becomes 4. Rounding halves up would
    // give 3 for the first.
    EXPECT_EQ(RandomNumberDoubleZeltScriptFunction::RoundDraw(2.5f), 2.0);
    EXPECT_EQ(RandomNumberDoubleZeltScriptFunction::RoundDraw(3.5f), 4.0);
    EXPECT_EQ(RandomNumberDoubleZeltScriptFunction::RoundDraw(1.49f), 1.0);

    // Created directly, because this class has no script name through which the parser could make
    // it.
    RandomNumberDoubleZeltScriptFunction f;
    f.min = 1.0;
    f.max = 3.0;
    FunctionData data;
    std::set<double> seen;
    for (int i = 0; i < 300; ++i) seen.insert(f.Execute(data).As<double>());
    // The exact set shows two things at once: both bounds can come up, and no fraction is
    // returned.
    EXPECT_EQ(seen, (std::set<double>{1.0, 2.0, 3.0}));
    const auto results = *f.GetAllPossibleResults();
    EXPECT_EQ(results[0].As<double>(), 1.0);
    EXPECT_EQ(results[1].As<double>(), 3.0);
}

TEST(ZeltScriptProperty, TextFormsAndAbsence) {
    ZeltScriptProperty<int> ten = 10;
    EXPECT_EQ(ten.ToString(), "10");
    // A constant has one possible value, itself.
    EXPECT_EQ(ten.GetAllPossibleValues(), std::vector<int>{10});
    ZeltScriptProperty<float> half = 0.5f;
    EXPECT_EQ(half.ToString(), "0.5");
    ZeltScriptProperty<int> absent;
    FunctionData data;
    EXPECT_FALSE(absent.IsPresent());
    // Reading an absent property throws instead of giving 0, so a forgotten argument cannot pass
    // for a real zero.
    EXPECT_THROW(absent.GetValue(data), Platform::NullReferenceException);
    EXPECT_THROW(absent.GetAllPossibleValues(), Platform::NullReferenceException);
}

TEST_F(ZeltScriptTest, LinkedPropertyTextForm) {
    auto f = ZeltScript::ParseFunction("#TestInt(value: #TestInt(value: 1))");
    auto* echo = dynamic_cast<ScriptTest::Echo<int>*>(f.get());
    ASSERT_NE(echo, nullptr);
    // A linked property prints the prefix and a function name, not the value 1 that the call would
    // give. Only the prefix is compared, as the function here is a template instance.
    EXPECT_TRUE(echo->value.ToString().starts_with("[Function] ")) << echo->value.ToString();
}

TEST(FunctionData, DefaultsAndLookups) {
    FunctionData data;
    EXPECT_FALSE(data.seed.has_value());
    EXPECT_FALSE(data.isSandbox);
    EXPECT_EQ(data.source, "unknown");
    EXPECT_FALSE(data.item.has_value());

    int chain = -1;
    EXPECT_FALSE(data.GetArg("chain_index", chain));
    // A failed lookup still writes to the output: the -1 is replaced by 0. Callers need the
    // returned bool to tell a missing argument from a stored zero.
    EXPECT_EQ(chain, 0);
    data.args.Set("chain_index", Platform::Value(2));
    EXPECT_TRUE(data.GetArg("chain_index", chain));
    EXPECT_EQ(chain, 2);
    double wrong = 0;
    // The stored int is not widened to double; a type mismatch throws, while a missing name just
    // returns false.
    EXPECT_THROW(data.GetArg("chain_index", wrong), Platform::InvalidCastException);

    // A missing bucket is created, stored and handed out again on the next call.
    auto a = data.GetReturnData<std::map<std::string, double>>("currencies");
    (*a)["gold"] = 5;
    auto b = data.GetReturnData<std::map<std::string, double>>("currencies");
    // Compares the shared pointers, so both calls must have handed out the very same map.
    EXPECT_EQ(a, b);
    std::shared_ptr<std::map<std::string, double>> read;
    // This form reports through its return value whether the bucket exists, and the map it hands
    // out holds the 5 written above.
    EXPECT_TRUE(data.GetReturnData("currencies", read));
    EXPECT_EQ(read->at("gold"), 5);
    // Plain value types work like buckets: a missing entry reads as 0 and is stored, so merely
    // asking for it adds the key.
    EXPECT_EQ(data.GetReturnData<int>("count"), 0);
    EXPECT_TRUE(data.returnData.ContainsKey("count"));
}

namespace {
struct ScriptHolder {
    ZeltScriptProperty<int> amount;
    ZeltScriptProperty<std::string> call;
    // Names the members for the JSON layer; the same names serve as keys in the texts below.
    TESSERA_REFLECT(ScriptHolder, amount, call)
};
}  // namespace

TEST(ZeltScriptPropertyConverter, ReadsThroughTheJsonLayer) {
    const auto holder = Platform::Json::FromJson<ScriptHolder>(
        Platform::Json::ParseRelaxed("{amount: \"4\", call: \" Func#x\"}"));
    FunctionData data;
    EXPECT_EQ(holder.amount.GetValue(data), 4);
    // A reference keeps its untrimmed text and is never written back.
    EXPECT_TRUE(holder.call.IsFunction());
    // The text counts as a reference despite its leading blank, but only the JSON layer ran here,
    // so no function was linked and there is nothing to evaluate.
    EXPECT_THROW(holder.call.GetValue(data), Platform::NullReferenceException);
    // Even the plain amount of 4 is written as null, so property values do not survive a round
    // trip through JSON.
    EXPECT_TRUE(Platform::Json::ToJson(holder)["amount"].is_null());
    // Checked while compiling: the converter takes the property wrapper, not the bare value type
    // inside it.
    static_assert(ZeltScriptPropertyConverter::CanConvert<ZeltScriptProperty<double>>());
    static_assert(!ZeltScriptPropertyConverter::CanConvert<double>());
    // Text such as "4" is accepted for a number, but a boolean is refused.
    EXPECT_THROW(Platform::Json::FromJson<ScriptHolder>(Platform::Json::ParseRelaxed("{amount: true}")),
                 Platform::FormatException);
}
