/*
 * Pins down how C++ values become JSON and come back: the exact text written, the conversions
 * allowed on reading, and the message and path of each refusal. The small reflected structs below
 * are the subjects; their OnDeserialized hooks count calls, so a test can tell that a read ran the
 * hook once per object. Values go through ToJson and FromJson, or through text with
 * SerializeObject, DeserializeObject and PopulateObject. Many expectations compare whole strings,
 * so a change of member order, number format or wording shows up here.
 */
#include "platform/json/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/WallClock.h"

using Platform::Color;
using Platform::DateTime;
using Platform::DateTimeKind;
using Platform::float2;
using Platform::float3;
using Platform::Guid;
using Platform::int2;
using Platform::int3;
using Platform::InvalidCastException;
using Platform::ManualWallClock;
using Platform::OrderedMap;
using Platform::ScopedWallClock;
using Platform::TimeSpan;
using Platform::Value;
using Platform::Json::Json;
using Platform::Json::JsonException;

namespace {
// The gap between the values makes the written number tell: Rare is written as 3, its value, not
// as 1, its position.
enum class Rarity { Common = 0, Rare = 3 };

// reads is left out of the reflected members, so it never appears in the JSON and only the hook
// changes it.
struct Amount {
    std::string id;
    double amount = 0;
    int reads = 0;
    void OnDeserialized() { ++reads; }
    TESSERA_REFLECT(Amount, id, amount)
};

struct Base {
    int version = 1;
    TESSERA_REFLECT(Base, version)
};

// Holds one member of each kind the converter handles: base class, scalars, enum, vectors, date,
// list, map, pointer, optional and properties. Level has a setter and can be read back; Doubled
// has only a getter, so it is written but skipped on reading. hooks is not reflected.
struct Record : Base {
    std::string name = "default";
    float weight = 0.5f;
    Rarity rarity = Rarity::Common;
    float2 position;
    int3 cell;
    DateTime when;
    std::vector<Amount> items;
    OrderedMap<std::string, int> counts;
    std::shared_ptr<Amount> bonus;
    std::optional<int> limit;
    int hooks = 0;

    int Level() const { return level_; }
    void Level(int v) { level_ = v; }
    int Doubled() const { return level_ * 2; }
    void OnDeserialized() { ++hooks; }

    // The order here is the order of the written members, base first, and a test compares the full
    // text.
    TESSERA_REFLECT_MEMBERS(Record, TESSERA_BASE(Base), TESSERA_FIELD(name), TESSERA_FIELD(weight),
                            TESSERA_FIELD(rarity), TESSERA_FIELD(position), TESSERA_FIELD(cell), TESSERA_FIELD(when),
                            TESSERA_FIELD(items), TESSERA_FIELD(counts), TESSERA_FIELD(bonus), TESSERA_FIELD(limit),
                            TESSERA_PROPERTY(Level), TESSERA_PROPERTY(Doubled))

private:
    int level_ = 2;
};

// The case tables fill this struct by position, so the order of the fields must match their rows.
struct Numbers {
    int i = 0;
    std::int64_t l = 0;
    float f = 0;
    double d = 0;
    bool b = false;
    std::string s;
    unsigned char u8 = 0;
    TESSERA_REFLECT(Numbers, i, l, f, d, b, s, u8)
};

struct Component {
    TESSERA_REFLECT(Component)
};

// Returns the message of the JsonException that reading a Record throws, or "no error" if the text
// is accepted. An exception of another type passes through and fails the calling test.
std::string ErrorOf(const std::string& text) {
    try {
        Platform::Json::DeserializeObject<Record>(text);
    } catch (const JsonException& e) {
        return e.what();
    }
    return "no error";
}
}  // namespace

// Where a value holds a number that would be written as null; nothing else counts.
TEST(Json, NonFinitePathNamesTheFirstNumberThatIsNotFinite) {
    using Platform::Json::NonFinitePath;
    Json row = Json::parse(R"({"currencies": [{"Currency": {"amount": 1}}, {"Currency": {"amount": 2}}], "score": 3})");
    EXPECT_EQ(NonFinitePath(row), std::nullopt);
    row["name"] = "NaN";  // a text is a text
    EXPECT_EQ(NonFinitePath(row), std::nullopt);
    // The path joins members with dots and puts list positions, counted from 0, in brackets, so
    // the second entry is [1].
    row["currencies"][1]["Currency"]["amount"] = INFINITY;
    EXPECT_EQ(NonFinitePath(row), "currencies[1].Currency.amount");
    EXPECT_EQ(NonFinitePath(Json::array({1, Json::array({NAN})})), "[1][0]");
    // When the value itself is the bad number the path is an empty text, which differs from
    // nullopt, the answer for no bad number.
    EXPECT_EQ(NonFinitePath(Json(-INFINITY)), "");
}

// A number literal beyond a double is malformed text, not a crash or an infinity.
TEST(Json, ANumberBeyondADoubleIsAnErrorOfTheText) {
    for (const char* text : {"[1e999]", R"({"a": -1e999})"}) {
        EXPECT_THROW(Platform::Json::Parse(text), Platform::Json::JsonException) << text;
        EXPECT_THROW(Platform::Json::ParseRelaxed(text), Platform::Json::JsonException) << text;
    }
}

TEST(Json, WritesVectorsColoursAndFloatsCompactly) {
    // A float is written with the fewest digits that give it back, so 0.1f is 0.1 and not its
    // longer double expansion. Whole floats keep a ".0", while integer vectors have none.
    EXPECT_EQ(Platform::Json::ToJson(float2(1.5f, 0.1f)).dump(), R"({"x":1.5,"y":0.1})");
    EXPECT_EQ(Platform::Json::ToJson(float3(1, 2, 3)).dump(), R"({"x":1.0,"y":2.0,"z":3.0})");
    EXPECT_EQ(Platform::Json::ToJson(int2(4, -5)).dump(), R"({"x":4,"y":-5})");
    EXPECT_EQ(Platform::Json::ToJson(int3(1, 2, 3)).dump(), R"({"x":1,"y":2,"z":3})");
    EXPECT_EQ(Platform::Json::ToJson(Color(1, 0, 0, 0.5f)).dump(), R"({"r":1.0,"g":0.0,"b":0.0,"a":0.5})");
    EXPECT_EQ(Platform::Json::ToJson(120.0).dump(), "120.0");
    // Not finite: no text the reader takes back; the store refuses such a value (NonFinitePath).
    EXPECT_EQ(Platform::Json::ToJson(std::nan("")).dump(), "null");
    Json j = float2(2, 3);  // the same conversions through the library's own assignment
    EXPECT_EQ(j.dump(), R"({"x":2.0,"y":3.0})");
    EXPECT_EQ(j.get<float2>(), float2(2, 3));

    // Member names match ignoring case, so Y fills y, and the text '2' converts to a number.
    auto v = Platform::Json::FromJson<float3>(Platform::Json::ParseRelaxed("{x: 1, Y: '2'}"));
    EXPECT_EQ(v, float3(1, 2, 0));  // a missing member stays zero
    // A vector is read from an object only; a list of its components is refused.
    EXPECT_THROW(Platform::Json::FromJson<int2>(Json::array({1, 2})), JsonException);
}

TEST(Json, ReflectedClassesWriteEveryMemberInOrder) {
    Record r;
    // The 100 milliseconds come out as ".1", without trailing zeros, and the Utc kind as "Z".
    r.when = DateTime(2024, 5, 6, 7, 8, 9, 100, DateTimeKind::Utc);
    r.items.push_back({"gold", 120});
    // Added out of alphabetical order, so the expected text shows that the map is written in
    // insertion order.
    r.counts.Add("z", 1);
    r.counts.Add("a", 2);
    r.rarity = Rarity::Rare;
    // An empty pointer and an empty optional are written as null rather than left out. Doubled is
    // 4 because level_ starts at 2.
    EXPECT_EQ(Platform::Json::SerializeObject(r),
              R"({"version":1,"name":"default","weight":0.5,"rarity":3,"position":{"x":0.0,"y":0.0},)"
              R"("cell":{"x":0,"y":0,"z":0},"when":"2024-05-06T07:08:09.1Z","items":[{"id":"gold","amount":120.0}],)"
              R"("counts":{"z":1,"a":2},"bonus":null,"limit":null,"Level":2,"Doubled":4})");
    EXPECT_EQ(Platform::Json::SerializeObject(Component{}), "{}");
}

TEST(Json, RoundTripsAReflectedClass) {
    Record r;
    r.name = "shop";
    r.when = DateTime(2030, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    r.position = {3.25f, -1};
    r.items = {{"a", 1.5}, {"b", 2}};
    r.counts.Add("k", 9);
    r.bonus = std::make_shared<Amount>(Amount{"gems", 5});
    r.limit = 3;
    r.Level(7);
    // The JSON also carries Doubled as 14; having no setter, it is passed over on the way back.
    auto back = Platform::Json::FromJson<Record>(Platform::Json::ToJson(r));
    EXPECT_EQ(back.name, "shop");
    EXPECT_EQ(back.when, r.when);
    EXPECT_EQ(back.when.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(back.position, r.position);
    ASSERT_EQ(back.items.size(), 2u);
    EXPECT_EQ(back.items[1].id, "b");
    // The hook runs for nested objects too, once each; the items that were written had a count of
    // 0.
    EXPECT_EQ(back.items[1].reads, 1);
    EXPECT_EQ(back.counts.At("k"), 9);
    ASSERT_TRUE(back.bonus);
    EXPECT_EQ(back.bonus->id, "gems");
    EXPECT_EQ(back.limit, 3);
    EXPECT_EQ(back.Level(), 7);
    EXPECT_EQ(back.hooks, 1);
}

TEST(Json, PopulateOverwritesOnlyThePresentMembers) {
    Record r;
    r.name = "kept";
    r.items = {{"old", 1}};
    auto bonus = std::make_shared<Amount>(Amount{"coins", 1});
    r.bonus = bonus;
    // The text is in the relaxed form, with bare member names. It mixes names in another case, a
    // nested object, a property without a setter and an unknown member, and the last two must be
    // skipped without an error.
    Platform::Json::PopulateObject(
        R"({Weight: 2, "ITEMS": [{"id": "new"}], bonus: {amount: 9}, Doubled: 100, unknown: {"deep": [1]}})", r);
    EXPECT_EQ(r.name, "kept");
    EXPECT_FLOAT_EQ(r.weight, 2);  // matched ignoring case
    ASSERT_EQ(r.items.size(), 1u);  // a list is replaced, not appended to
    EXPECT_EQ(r.items[0].id, "new");
    EXPECT_EQ(r.bonus, bonus);  // a nested object is filled in place
    EXPECT_EQ(bonus->id, "coins");
    EXPECT_EQ(bonus->amount, 9);
    // The object was filled in place, yet its hook still ran, just as for a new one.
    EXPECT_EQ(bonus->reads, 1);
    EXPECT_EQ(r.Level(), 2);  // a read-only property is skipped
    EXPECT_EQ(r.hooks, 1);

    EXPECT_THROW(Platform::Json::PopulateObject("null", r), JsonException);  // never wipes the target
    EXPECT_EQ(r.name, "kept");
    // A member that is present but null clears the pointer, unlike an absent one, which leaves it
    // alone. The hook count below goes from 1 to 2 because the refused "null" did not run the
    // hook.
    Platform::Json::Populate(Json::parse(R"({"bonus": null, "limit": 4, "Level": 5})"), r);
    EXPECT_EQ(r.bonus, nullptr);
    EXPECT_EQ(r.limit, 4);
    EXPECT_EQ(r.Level(), 5);
    EXPECT_EQ(r.hooks, 2);
}

TEST(Json, NumbersAndTextsConvertAsTheSavedDataExpects) {
    // Each row lists every field, so a conversion that spills into a member the text doesn't name
    // is caught as well.
    struct Case {
        const char* json;
        Numbers expected;
    };
    // Integers accept a number with a zero fraction or an exponent, so 5.0 gives 5 and 1e3 gives
    // 1000, and a text with spaces around it. 9007199254740993 is 2^53 + 1, which a double can't
    // hold, so it would come back changed if integers were read through one. A null makes a text
    // empty, and true becomes "True" with a capital.
    const Case cases[] = {
        {R"({"f": 5, "d": "5"})", {0, 0, 5, 5, false, "", 0}},
        {R"({"i": 5.0, "l": "  -7 "})", {5, -7, 0, 0, false, "", 0}},
        {R"({"i": 1e3, "l": 9007199254740993})", {1000, 9007199254740993, 0, 0, false, "", 0}},
        {R"({"s": 5})", {0, 0, 0, 0, false, "5", 0}},
        {R"({"s": 1.5})", {0, 0, 0, 0, false, "1.5", 0}},
        {R"({"s": true})", {0, 0, 0, 0, false, "True", 0}},
        {R"({"s": null})", {0, 0, 0, 0, false, "", 0}},
        {R"({"b": "TRUE"})", {0, 0, 0, 0, true, "", 0}},
        {R"({"b": 1})", {0, 0, 0, 0, true, "", 0}},
        {R"({"u8": 255, "d": "-1.5e308"})", {0, 0, 0, -1.5e308, false, "", 255}},
    };
    for (const auto& c : cases) {
        auto n = Platform::Json::DeserializeObject<Numbers>(c.json);
        EXPECT_EQ(n.i, c.expected.i) << c.json;
        EXPECT_EQ(n.l, c.expected.l) << c.json;
        EXPECT_EQ(n.f, c.expected.f) << c.json;
        EXPECT_EQ(n.d, c.expected.d) << c.json;
        EXPECT_EQ(n.b, c.expected.b) << c.json;
        EXPECT_EQ(n.s, c.expected.s) << c.json;
        EXPECT_EQ(n.u8, c.expected.u8) << c.json;
    }

    struct Bad {
        const char* json;
        const char* message;
    };
    // The number 5.0 is a valid integer but the text "5.0" is not, and null, which empties a text,
    // is refused for an integer. 1e39 fits a double but exceeds the largest float, about 3.4e38.
    // An error at the root has no path to name, so its message ends without one.
    const Bad bad[] = {
        {R"({"i": 5.5})", "Input '5.5' is not a valid integer. Path 'i'."},
        {R"({"i": 3000000000})", "Value 3000000000 is too large or too small for Int32. Path 'i'."},
        {R"({"i": "5.0"})", "Could not convert string to integer: 5.0. Path 'i'."},
        {R"({"i": null})", "Expected an integer for Int32, got null null. Path 'i'."},
        {R"({"u8": 256})", "Value 256 is too large or too small for UInt32. Path 'u8'."},
        {R"({"f": "abc"})", "Could not convert string to double: abc. Path 'f'."},
        {R"({"b": "yes"})", "Could not convert string to boolean: yes. Path 'b'."},
        {R"({"s": [1]})", "Expected a string, got an array [1]. Path 's'."},
        {R"([1])", "Expected an object for Numbers, got an array [1]."},
        // Stored and configured numbers are finite; "NaN" and its kin were once written for them.
        {R"({"d": "NaN"})", "Expected a finite number, got the text \"NaN\". Path 'd'."},
        {R"({"d": "Infinity"})", "Expected a finite number, got the text \"Infinity\". Path 'd'."},
        {R"({"f": "-Infinity"})", "Expected a finite number, got the text \"-Infinity\". Path 'f'."},
        {R"({"d": " inf"})", "Expected a finite number, got the text \" inf\". Path 'd'."},
        {R"({"d": NaN})", "Expected a finite number, got NaN. Path 'd'."},
        {R"({"f": -Infinity})", "Expected a finite number, got -Infinity. Path 'f'."},
        {R"({"f": 1e39})", "Value 1E+39 is too large or too small for Single. Path 'f'."},
        {R"({"f": "-3.5e38"})", "Value -3.5E+38 is too large or too small for Single. Path 'f'."},
    };
    for (const auto& c : bad) {
        try {
            Platform::Json::DeserializeObject<Numbers>(c.json);
            // Records that the text was wrongly accepted and goes on, so one bad row doesn't hide
            // the others.
            ADD_FAILURE() << c.json;
        } catch (const JsonException& e) {
            EXPECT_STREQ(e.what(), c.message) << c.json;
        }
    }
}

TEST(Json, ErrorsNameThePathOfTheBadMember) {
    EXPECT_EQ(ErrorOf(R"({"items": [{"id": "a"}, {"amount": "lots"}]})"),
              "Could not convert string to double: lots. Path 'items[1].amount'.");
    EXPECT_EQ(ErrorOf(R"({"when": "yesterday"})"), "Could not convert string to DateTime: yesterday. Path 'when'.");
    EXPECT_EQ(ErrorOf(R"({"counts": {"a": 1, "b": {}}})"),
              "Expected an integer for Int32, got an object {}. Path 'counts.b'.");
    EXPECT_EQ(ErrorOf(R"({"position": {"x": true}})"), "Expected a number, got a boolean true. Path 'position.x'.");
    // Malformed text is reported by place instead of member path. Both counts start at 1: on the
    // second line two spaces, "weight:" and a space take columns 1 to 10, so the brace is at 11.
    EXPECT_EQ(ErrorOf("{name: 'x',\n  weight: }"),
              "Unexpected '}' while reading a value. Line 2, position 11.");
}

TEST(Json, DatesReadBackWithTheirKind) {
    // Fixes the local zone at one hour ahead of UTC for this test; otherwise the Local results
    // would depend on the machine.
    ScopedWallClock clock(std::make_shared<ManualWallClock>(DateTime(2024, 1, 1).Ticks(), TimeSpan(1, 0, 0)));
    struct Case {
        const char* text;
        DateTime expected;
        DateTimeKind kind;
    };
    // A text with an offset is converted to local time: 07:08:09 at +03:00 is 04:08:09 UTC, which
    // is 05:08:09 in the zone set above. Without a "Z" or an offset the time is kept as written.
    const Case cases[] = {
        {"2024-05-06T07:08:09Z", DateTime(2024, 5, 6, 7, 8, 9), DateTimeKind::Utc},
        {"2024-05-06T07:08:09.25", DateTime(2024, 5, 6, 7, 8, 9, 250), DateTimeKind::Unspecified},
        {"2024-05-06T07:08:09+03:00", DateTime(2024, 5, 6, 5, 8, 9), DateTimeKind::Local},
    };
    for (const auto& c : cases) {
        auto d = Platform::Json::FromJson<DateTime>(Json(c.text));
        EXPECT_EQ(d, c.expected) << c.text;
        // The expected dates are built without a kind, so it is compared separately.
        EXPECT_EQ(d.Kind(), c.kind) << c.text;
        EXPECT_EQ(Platform::Json::FromJson<DateTime>(Platform::Json::ToJson(d)).Ticks(), d.Ticks()) << c.text;
    }
    EXPECT_EQ(Platform::Json::ToJson(DateTime(2024, 5, 6, 7, 8, 9, DateTimeKind::Local)).get<std::string>(),
              "2024-05-06T07:08:09+01:00");
    // A number is not taken as a date, not even as a tick count.
    EXPECT_THROW(Platform::Json::FromJson<DateTime>(Json(5)), JsonException);
}

TEST(Json, GuidsDurationsAndMapsWithOtherKeys) {
    auto g = Guid::Parse("33221100-5544-7766-8899-aabbccddeeff");
    EXPECT_EQ(Platform::Json::ToJson(g).get<std::string>(), "33221100-5544-7766-8899-aabbccddeeff");
    EXPECT_EQ(Platform::Json::FromJson<Guid>(Platform::Json::ToJson(g)), g);
    EXPECT_THROW(Platform::Json::FromJson<Guid>(Json("nope")), JsonException);
    EXPECT_EQ(Platform::Json::ToJson(TimeSpan(1, 2, 3)).get<std::string>(), "01:02:03");
    // The part before the dot is days, so this is one day and thirty seconds.
    EXPECT_EQ(Platform::Json::FromJson<TimeSpan>(Json("1.00:00:30")), TimeSpan(1, 0, 0, 30));

    // As texts "10" would sort before "2", so the expected order shows that the keys are not
    // sorted again once written.
    std::map<int, std::string> byNumber{{2, "b"}, {10, "j"}};
    Json j = Platform::Json::ToJson(byNumber);
    EXPECT_EQ(j.dump(), R"({"2":"b","10":"j"})");  // in the map's own order
    EXPECT_EQ((Platform::Json::FromJson<std::map<int, std::string>>(j)), byNumber);
    std::map<Rarity, int> byEnum{{Rarity::Rare, 1}};
    EXPECT_EQ((Platform::Json::FromJson<std::map<Rarity, int>>(Platform::Json::ToJson(byEnum))), byEnum);
    // Member names must convert back to the key type, and "x" is no integer.
    EXPECT_THROW((Platform::Json::FromJson<std::map<int, int>>(Json::parse(R"({"x":1})"))), JsonException);
}

TEST(Json, BoxedValues) {
    EXPECT_EQ(Platform::Json::ToValue(Json(5)), Value(std::int64_t{5}));
    EXPECT_EQ(Platform::Json::ToValue(Json(5.5)), Value(5.5));
    EXPECT_EQ(Platform::Json::ToValue(Json("s")), Value("s"));
    EXPECT_TRUE(Platform::Json::ToValue(Json(nullptr)).IsNull());
    // Lists and objects have no plain boxed form; they are boxed whole as a shared Json, and
    // FromValue unwraps it again.
    Value object = Platform::Json::ToValue(Json::parse(R"({"a":[1,2]})"));
    ASSERT_TRUE(object.Is<std::shared_ptr<Json>>());
    EXPECT_EQ(object.As<std::shared_ptr<Json>>()->at("a").size(), 2u);
    EXPECT_EQ(Platform::Json::FromValue(object).dump(), R"({"a":[1,2]})");
    EXPECT_EQ(Platform::Json::FromValue(Value(0.1f)).dump(), "0.1");
    EXPECT_EQ(Platform::Json::FromValue(Value(DateTime(2024, 1, 1, DateTimeKind::Utc))).get<std::string>(),
              "2024-01-01T00:00:00Z");
    // A boxed type with no JSON form fails with InvalidCastException, not with the JsonException
    // of bad input.
    EXPECT_THROW(Platform::Json::FromValue(Value(std::make_shared<Amount>())), InvalidCastException);
}

TEST(Json, StrictParseReportsWhere) {
    EXPECT_EQ(Platform::Json::Parse(R"({"a": [1, 2.5, "x"]})").at("a").size(), 3u);
    try {
        Platform::Json::Parse("{\"a\": 1,\n \"b\" 2}");
        FAIL();
    } catch (const JsonException& e) {
        // The parser stops at the 2, where a colon should be: on the second line a space, "b" in
        // its quotes and another space take columns 1 to 5.
        EXPECT_EQ(e.Line(), 2);
        EXPECT_EQ(e.Column(), 6);
        EXPECT_NE(std::string(e.what()).find("Invalid JSON"), std::string::npos) << e.what();
    }
    // Bare names, empty text and a second value after the first are all errors for the strict
    // parser.
    EXPECT_THROW(Platform::Json::Parse("{a: 1}"), JsonException);
    EXPECT_THROW(Platform::Json::Parse(""), JsonException);
    EXPECT_THROW(Platform::Json::Parse("[1] [2]"), JsonException);
    EXPECT_EQ(Platform::Json::Dump(Json("\xff")), "\"\xEF\xBF\xBD\"");  // bad UTF-8 never throws on write
}

TEST(Json, SingleMembersByName) {
    Record r;
    // The name is matched ignoring case, and the call answers whether such a member exists; an
    // unknown name gives false, not an exception.
    EXPECT_TRUE(Platform::Json::ReadMember(Json::parse(R"({"x": 4, "y": 5})"), r, "Position"));
    EXPECT_EQ(r.position, float2(4, 5));
    EXPECT_TRUE(Platform::Json::ReadMember(Json(9), r, "level"));
    EXPECT_EQ(r.Level(), 9);
    EXPECT_FALSE(Platform::Json::ReadMember(Json(1), r, "missing"));
    try {
        Platform::Json::ReadMember(Json("x"), r, "version");
        FAIL();
    } catch (const JsonException& e) {
        // The path starts with the member's name as if it had been read from a whole object.
        EXPECT_EQ(e.Path(), "version");
    }
    // Level was set to 9 through the property above, so Doubled gives 18.
    EXPECT_EQ(Platform::Json::WriteMember(r, "doubled")->dump(), "18");
    EXPECT_EQ(Platform::Json::WriteMember(r, "position")->dump(), R"({"x":4.0,"y":5.0})");
    EXPECT_FALSE(Platform::Json::WriteMember(r, "missing"));
}
