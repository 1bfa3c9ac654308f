/*
 * Checks Value, a box that remembers the exact type put into it. As and Is accept that type alone,
 * and equality needs the same type and content. ConvertTo is the separate, lenient route that
 * parses text, rounds and checks ranges. ToString gives the culture-independent text. The tests
 * keep the two routes apart, because the same input may read, convert or throw differently in
 * each.
 */
#include "platform/core/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>

using namespace Platform;

namespace {
struct Record {
    int n = 0;
};
struct Other {};
enum class Shade : std::int16_t { Light = 1, Dark = 2 };
enum class Size { Small, Big };
}  // namespace

TEST(Value, KeepsTheBoxedTypeDistinct) {
    struct Case {
        Value value;
        ValueType type;
        const char* typeName;
    };
    // A literal must box as a String and not decay to a bool, and an empty shared pointer boxes as
    // Null instead of a typed object. Type names omit the namespace, as in "Record".
    const Case cases[] = {
        {Value(), ValueType::Null, "null"},
        {Value(5), ValueType::Int32, "Int32"},
        {Value(std::int64_t{5}), ValueType::Int64, "Int64"},
        {Value(5.0f), ValueType::Float, "Single"},
        {Value(5.0), ValueType::Double, "Double"},
        {Value(true), ValueType::Bool, "Boolean"},
        {Value("5"), ValueType::String, "String"},
        {Value(DateTime(2024, 1, 2)), ValueType::DateTime, "DateTime"},
        {Value(std::make_shared<Record>()), ValueType::Object, "Record"},
        {Value(std::shared_ptr<Record>()), ValueType::Null, "null"},
        {Value(std::int8_t{5}), ValueType::SByte, "SByte"},
        {Value(std::uint8_t{5}), ValueType::Byte, "Byte"},
        {Value(std::int16_t{5}), ValueType::Int16, "Int16"},
        {Value(std::uint16_t{5}), ValueType::UInt16, "UInt16"},
        {Value(5u), ValueType::UInt32, "UInt32"},
        {Value(std::uint64_t{5}), ValueType::UInt64, "UInt64"},
        {Value(Shade::Dark), ValueType::Enum, "Shade"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.Type(), c.type) << c.typeName;
        EXPECT_EQ(c.value.TypeName(), c.typeName);
    }
}

TEST(Value, ExactReadsThrowInvalidCastOnAnyOtherType) {
    Value i32(7);
    EXPECT_EQ(i32.As<std::int32_t>(), 7);
    EXPECT_THROW(i32.As<std::int64_t>(), InvalidCastException);
    EXPECT_THROW(i32.As<float>(), InvalidCastException);
    EXPECT_THROW(i32.As<double>(), InvalidCastException);
    EXPECT_THROW(i32.As<bool>(), InvalidCastException);
    EXPECT_THROW(i32.As<std::string>(), InvalidCastException);

    Value f(1.5f);
    EXPECT_EQ(f.As<float>(), 1.5f);
    EXPECT_THROW(f.As<double>(), InvalidCastException);

    Value s("x");
    EXPECT_THROW(s.As<std::int32_t>(), InvalidCastException);
    EXPECT_FALSE(s.Is<std::int32_t>());
    EXPECT_TRUE(s.Is<std::string>());

    try {
        Value(std::int64_t{1}).As<std::int32_t>();
        FAIL();
    } catch (const InvalidCastException& e) {
        // The message names the boxed type first and the requested one second.
        EXPECT_STREQ(e.what(), "Unable to cast object of type 'Int64' to type 'Int32'.");
    }
}

TEST(Value, IntegersAndEnumsKeepTheirExactType) {
    // A short is no int32 and no enum; an enum is no number; each enum type is its own.
    const Value small(std::int16_t{3});
    EXPECT_TRUE(small.Is<std::int16_t>());
    EXPECT_FALSE(small.Is<std::int32_t>());
    EXPECT_FALSE(small.Is<Shade>());
    EXPECT_EQ(small.As<std::int16_t>(), 3);
    EXPECT_THROW(small.As<std::int32_t>(), InvalidCastException);

    const Value shade(Shade::Dark);
    EXPECT_EQ(shade.As<Shade>(), Shade::Dark);
    // The underlying type of Shade is int16, yet the box does not read as one.
    EXPECT_FALSE(shade.Is<std::int16_t>());
    EXPECT_FALSE(shade.Is<std::int32_t>());
    EXPECT_FALSE(shade.Is<Size>());
    EXPECT_THROW(shade.As<std::int32_t>(), InvalidCastException);
    EXPECT_THROW(shade.As<Size>(), InvalidCastException);
    // Size::Big, the number 1 and Shade::Light share the numeric value 1, so only the type can
    // tell them apart here.
    EXPECT_NE(Value(Size::Big), Value(1));
    EXPECT_NE(Value(Size::Big), Value(Shade::Light));
    EXPECT_EQ(Value(Size::Big), Value(Size::Big));

    const Value unsignedSmall(7u);
    EXPECT_FALSE(unsignedSmall.Is<std::int64_t>());
    EXPECT_EQ(unsignedSmall.As<std::uint32_t>(), 7u);
    EXPECT_NE(Value(std::uint64_t{7}), Value(std::int64_t{7}));

    // Conversions still cross the kinds, as the runtime's do.
    EXPECT_EQ(shade.ConvertTo<std::int32_t>(), 2);
    EXPECT_EQ(shade.ToString(), "2");
    EXPECT_EQ(Value(2).ConvertTo<Shade>(), Shade::Dark);
    // The largest unsigned 64-bit value, which neither int64 nor double can hold exactly, so
    // conversion and text must not pass through them.
    EXPECT_EQ(Value(std::uint64_t{18446744073709551615ull}).ConvertTo<std::uint64_t>(), 18446744073709551615ull);
    EXPECT_EQ(Value(std::uint64_t{18446744073709551615ull}).ToString(), "18446744073709551615");
    EXPECT_THROW(Value(std::uint64_t{18446744073709551615ull}).ConvertTo<std::int64_t>(), OverflowException);
    EXPECT_THROW(Value(std::int16_t{-1}).ConvertTo<std::uint16_t>(), OverflowException);
    EXPECT_DOUBLE_EQ(Value(std::uint8_t{200}).ConvertTo<double>(), 200.0);
    // Any nonzero number is true, negative ones included.
    EXPECT_TRUE(Value(std::int8_t{-1}).ConvertTo<bool>());
}

TEST(Value, NullReadsLikeAReferenceCast) {
    Value null;
    EXPECT_TRUE(null.IsNull());
    // Text and object handles have an empty form to return for null; numbers and bools have none
    // and throw.
    EXPECT_EQ(null.As<std::string>(), "");
    EXPECT_EQ(null.As<std::shared_ptr<Record>>(), nullptr);
    EXPECT_THROW(null.As<std::int32_t>(), NullReferenceException);
    EXPECT_THROW(null.As<bool>(), NullReferenceException);
    std::int32_t out = 3;
    EXPECT_FALSE(null.TryAs(out));
    // A failed TryAs leaves its output untouched.
    EXPECT_EQ(out, 3);
}

TEST(Value, ObjectHandlesShareTheObjectAndCheckItsType) {
    auto record = std::make_shared<Record>();
    Value v = Value::Object(record);
    // As hands back the same object and no copy, so the write is visible through record.
    v.As<std::shared_ptr<Record>>()->n = 4;
    EXPECT_EQ(record->n, 4);
    EXPECT_THROW(v.As<std::shared_ptr<Other>>(), InvalidCastException);
    EXPECT_THROW(v.As<std::int32_t>(), InvalidCastException);
    EXPECT_EQ(v, Value(record));
    // Objects compare by identity: both records have default content, but they are two objects.
    EXPECT_NE(v, Value(std::make_shared<Record>()));

    auto map = std::make_shared<std::map<std::string, double>>();
    Value m(map);
    (*m.As<std::shared_ptr<std::map<std::string, double>>>())["gold"] += 5;
    EXPECT_EQ(map->at("gold"), 5);
}

TEST(Value, EqualityNeedsTheSameTypeAndContent) {
    EXPECT_EQ(Value(1), Value(1));
    EXPECT_NE(Value(1), Value(std::int64_t{1}));
    EXPECT_NE(Value(1.0f), Value(1.0));
    EXPECT_EQ(Value("a"), Value(std::string("a")));
    EXPECT_EQ(Value(), Value(nullptr));
}

TEST(Value, TextFormIsTheInvariantOne) {
    struct Case {
        Value value;
        const char* text;
    };
    // Floating-point text uses the fewest digits that read back to the same value, with an
    // exponent for very large or small ones. Size alone does not decide: 1e7f prints as 1E+07,
    // while the larger 16777216 stays plain. The int64 row is 2^53 + 1, which would lose its last
    // digit if it went through a double. Negative zero keeps its sign.
    const Case cases[] = {
        {Value(), ""},
        {Value(-12), "-12"},
        {Value(std::int64_t{9007199254740993}), "9007199254740993"},
        {Value(true), "True"},
        {Value(false), "False"},
        {Value(1.5), "1.5"},
        {Value(0.1), "0.1"},
        {Value(100.0), "100"},
        {Value(-0.0), "-0"},
        {Value(1e15), "1E+15"},
        {Value(123456789012345.0), "123456789012345"},
        {Value(1e-5), "1E-05"},
        {Value(0.0001), "0.0001"},
        {Value(123456789012345678.0), "1.2345678901234568E+17"},
        {Value(std::numeric_limits<double>::infinity()), "Infinity"},
        {Value(-std::numeric_limits<double>::infinity()), "-Infinity"},
        {Value(std::nan("")), "NaN"},
        {Value(0.1f), "0.1"},
        {Value(1e7f), "1E+07"},
        {Value(1234567.0f), "1234567"},
        {Value(16777216.0f), "16777216"},
        {Value(3.4028235e38f), "3.4028235E+38"},
        {Value("text"), "text"},
        {Value(DateTime(2024, 3, 9, 7, 5, 1)), "03/09/2024 07:05:01"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.ToString(), c.text) << c.text;
}

TEST(Value, ConvertToFollowsChangeTypeRules) {
    EXPECT_EQ(Value(7).ConvertTo<std::int64_t>(), 7);
    EXPECT_EQ(Value(7).ConvertTo<double>(), 7.0);
    EXPECT_EQ(Value(2.5).ConvertTo<int>(), 2);   // halves go to the even neighbour
    EXPECT_EQ(Value(3.5).ConvertTo<int>(), 4);
    EXPECT_EQ(Value(-2.5f).ConvertTo<int>(), -2);
    // Outer blanks and a leading plus are allowed in numeric text.
    EXPECT_EQ(Value(" 42 ").ConvertTo<int>(), 42);
    EXPECT_EQ(Value("+3").ConvertTo<std::int64_t>(), 3);
    EXPECT_DOUBLE_EQ(Value("1.25").ConvertTo<double>(), 1.25);
    EXPECT_FLOAT_EQ(Value("1e3").ConvertTo<float>(), 1000.0f);
    EXPECT_TRUE(Value("true").ConvertTo<bool>());
    EXPECT_FALSE(Value("FALSE").ConvertTo<bool>());
    EXPECT_TRUE(Value(2).ConvertTo<bool>());
    EXPECT_EQ(Value(true).ConvertTo<int>(), 1);
    EXPECT_EQ(Value(1.5).ConvertTo<std::string>(), "1.5");
    // Text is read as ISO here, although ToString writes dates in the month-first form.
    EXPECT_EQ(Value("2024-01-02T03:04:05Z").ConvertTo<DateTime>(), DateTime(2024, 1, 2, 3, 4, 5));

    // The text "4.5" is not rounded the way the double 2.5 is above; text for an integer must be a
    // whole number.
    EXPECT_THROW(Value("4.5").ConvertTo<int>(), FormatException);
    EXPECT_THROW(Value("abc").ConvertTo<double>(), FormatException);
    EXPECT_THROW(Value("yes").ConvertTo<bool>(), FormatException);
    // 2^40 does not fit a 32-bit int, and the conversion throws where a plain cast would drop the
    // high bits.
    EXPECT_THROW(Value(std::int64_t{1} << 40).ConvertTo<int>(), OverflowException);
    EXPECT_THROW(Value(1e300).ConvertTo<std::int64_t>(), OverflowException);
    // NaN compares false with both limits, so a check written as "too small or too large" would
    // let it through to the cast.
    EXPECT_THROW(Value(std::nan("")).ConvertTo<int>(), OverflowException);
    EXPECT_THROW(Value(-1).ConvertTo<unsigned>(), OverflowException);
    // Null fails as an invalid cast here, whereas As on a null box throws NullReferenceException
    // for the same type.
    EXPECT_THROW(Value().ConvertTo<int>(), InvalidCastException);
    EXPECT_THROW(Value(DateTime()).ConvertTo<int>(), InvalidCastException);
    EXPECT_THROW(Value(std::make_shared<Record>()).ConvertTo<double>(), InvalidCastException);
}
