/*
 * Names, prints and converts a dynamically typed value held in a variant. Type() picks the branch,
 * and the branch reads the matching alternative, so the two must stay in step. Integer conversions
 * share one routine that takes the target's bounds; unsigned 64-bit targets have their own, since
 * their upper half does not fit a signed result. The double and bool conversions lean on the same
 * integer routine for most integer types. Failures are told apart by exception: a kind with no
 * conversion, a number out of range, or text that does not parse.
 */
#include "platform/core/Value.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cxxabi.h>

#include "platform/core/Text.h"

namespace Platform {

namespace {

// Shortest round-trip digits and decimal exponent of a finite non-zero value.
template <typename F>
void ShortestDigits(F value, std::string& digits, int& exponent) {
    // Without a precision, to_chars writes the fewest digits that read back to the same F. The
    // template therefore must not widen a float first: 0.1f gives "1", but as a double it would
    // expose the digits of its rounding error.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
    std::size_t e = text.find('e');
    std::string_view mantissa = text.substr(0, e);
    // The exponent text carries its sign, as in "+02" or "-01", which atoi accepts.
    exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    digits.clear();
    // Keeping only digits drops the decimal point: 123.5 is written "1.235e+02" and leaves "1235"
    // with exponent 2.
    for (char ch : mantissa)
        if (ch >= '0' && ch <= '9') digits += ch;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

// The runtime's general format: fixed notation unless the exponent reaches the precision.
template <typename F>
std::string FormatGeneral(F value, int precision) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Taken from the sign bit rather than a comparison, so that negative zero prints as "-0".
    std::string sign = std::signbit(value) ? "-" : "";
    // Zero has to leave here, because the digit helper expects a non-zero value.
    if (value == 0) return sign + "0";
    std::string digits;
    int exponent = 0;
    ShortestDigits(std::fabs(value), digits, exponent);
    int count = static_cast<int>(digits.size());
    int position = exponent + 1;  // digits before the decimal point
    // The precision only chooses the notation and never cuts digits. At precision 15, 1e14 has
    // position 15 and prints in full, while 1e15 has position 16 and prints as "1E+15". A value
    // with 17 significant digits raises the limit to 17.
    int maxDigits = std::max(count, precision);
    std::string out = sign;
    // The lower limit keeps at most three zeros after the point: 0.0001 has position -3 and stays
    // fixed, 0.00001 has position -4 and becomes "1E-05".
    if (position > maxDigits || position < -3) {
        out += digits[0];
        if (count > 1) out += "." + digits.substr(1);
        out += exponent < 0 ? "E-" : "E+";
        int magnitude = std::abs(exponent);
        // The exponent has at least two digits, so a single one gets a leading zero.
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
        return out;
    }
    // The point falls before, after or inside the digits: "1" at position -3 gives "0.0001", "12"
    // at position 4 gives "1200", and "1235" at position 3 gives "123.5".
    if (position <= 0) {
        out += "0." + std::string(static_cast<std::size_t>(-position), '0') + digits;
    } else if (position >= count) {
        out += digits + std::string(static_cast<std::size_t>(position - count), '0');
    } else {
        out += digits.substr(0, static_cast<std::size_t>(position)) + "." + digits.substr(static_cast<std::size_t>(position));
    }
    return out;
}

// Returns a view into the caller's text, which must outlive it. The casts matter because isspace
// is undefined for a negative char.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}


// Cuts after the last "::" outside angle brackets, so template arguments keep their qualifiers:
// "A::Box<B::Item>" becomes "Box<B::Item>".
std::string SimpleName(const std::string& qualified) {
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < qualified.size(); ++i) {
        char ch = qualified[i];
        if (ch == '<') ++depth;
        else if (ch == '>') --depth;
        else if (depth == 0 && ch == ':' && i + 1 < qualified.size() && qualified[i + 1] == ':') start = i + 2;
    }
    return qualified.substr(start);
}

}  // namespace

// Both pass their own type through to the shortest-digits step and differ in where exponents
// begin: ten million prints as "10000000" for a double but "1E+07" for a float.
std::string FormatDouble(double value) { return FormatGeneral(value, 15); }
std::string FormatFloat(float value) { return FormatGeneral(value, 7); }

std::string DemangledName(const std::type_info& type) { return DemangledName(std::type_index(type)); }

// The listed types get their managed names, because demangling would give C++ spellings such as
// "int" or a long basic_string template. Other types are demangled and stripped of their
// namespaces.
std::string DemangledName(std::type_index type) {
    if (type == typeid(std::int32_t)) return "Int32";
    if (type == typeid(std::int64_t)) return "Int64";
    if (type == typeid(std::int8_t)) return "SByte";
    if (type == typeid(std::uint8_t)) return "Byte";
    if (type == typeid(std::int16_t)) return "Int16";
    if (type == typeid(std::uint16_t)) return "UInt16";
    if (type == typeid(std::uint32_t)) return "UInt32";
    if (type == typeid(std::uint64_t)) return "UInt64";
    if (type == typeid(float)) return "Single";
    if (type == typeid(double)) return "Double";
    if (type == typeid(bool)) return "Boolean";
    if (type == typeid(std::string)) return "String";
    if (type == typeid(DateTime)) return "DateTime";
    int status = 0;
    // With no buffer passed in, the function allocates the name with malloc. It is copied into the
    // result before free, and on failure the pointer is null, which free ignores, and the raw type
    // name is used.
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : type.name();
    std::free(name);
    return SimpleName(result);
}

// Objects and enums take the name from the type stored beside them; for the other kinds the tag is
// enough. The result ends up in cast error messages, so null needs a readable name too.
std::string Value::TypeName() const {
    switch (Type()) {
        case ValueType::Null: return "null";
        case ValueType::Int32: return "Int32";
        case ValueType::Int64: return "Int64";
        case ValueType::Float: return "Single";
        case ValueType::Double: return "Double";
        case ValueType::Bool: return "Boolean";
        case ValueType::String: return "String";
        case ValueType::DateTime: return "DateTime";
        case ValueType::Object: return DemangledName(std::get<ObjectHandle>(data_).type);
        case ValueType::SByte: return "SByte";
        case ValueType::Byte: return "Byte";
        case ValueType::Int16: return "Int16";
        case ValueType::UInt16: return "UInt16";
        case ValueType::UInt32: return "UInt32";
        case ValueType::UInt64: return "UInt64";
        case ValueType::Enum: return DemangledName(std::get<EnumBox>(data_).type);
    }
    return "null";
}

// Only objects and enums carry a type of their own. Numbers, strings, dates and null all answer
// with void, so void does not mean null.
std::type_index Value::ObjectType() const {
    if (auto* h = std::get_if<ObjectHandle>(&data_)) return h->type;
    if (auto* e = std::get_if<EnumBox>(&data_)) return e->type;
    return typeid(void);
}

// Bool and Enum are left out although they convert to integers. The double and bool conversions
// use this test as a shortcut, so adding a kind here also changes the path it takes there.
bool Value::IsInteger() const {
    switch (Type()) {
        case ValueType::Int32: case ValueType::Int64: case ValueType::SByte: case ValueType::Byte:
        case ValueType::Int16: case ValueType::UInt16: case ValueType::UInt32: case ValueType::UInt64:
            return true;
        default: return false;
    }
}

// Always throws, which is why value-returning converters can end with a call to it.
void Value::ThrowCast(const std::type_info& target) const {
    throw InvalidCastException("Unable to cast object of type '" + TypeName() + "' to type '" + DemangledName(target) + "'.");
}

// A separate failure from the null case of the converters below, which raise InvalidCastException
// instead.
void Value::ThrowNull(const std::type_info& target) const {
    throw NullReferenceException("Cannot read a null value as " + DemangledName(target) + ".");
}

std::string Value::ToString() const {
    switch (Type()) {
        // Null prints as empty text, unlike TypeName, which says "null".
        case ValueType::Null: return "";
        case ValueType::Int32: return std::to_string(std::get<std::int32_t>(data_));
        case ValueType::Int64: return std::to_string(std::get<std::int64_t>(data_));
        case ValueType::Float: return FormatFloat(std::get<float>(data_));
        case ValueType::Double: return FormatDouble(std::get<double>(data_));
        case ValueType::Bool: return std::get<bool>(data_) ? "True" : "False";
        case ValueType::String: return std::get<std::string>(data_);
        case ValueType::DateTime: return std::get<DateTime>(data_).ToString();
        case ValueType::Object: return TypeName();
        // The 8-bit types promote to int in to_string, so they print as numbers and not as
        // characters.
        case ValueType::SByte: return std::to_string(std::get<std::int8_t>(data_));
        case ValueType::Byte: return std::to_string(std::get<std::uint8_t>(data_));
        case ValueType::Int16: return std::to_string(std::get<std::int16_t>(data_));
        case ValueType::UInt16: return std::to_string(std::get<std::uint16_t>(data_));
        case ValueType::UInt32: return std::to_string(std::get<std::uint32_t>(data_));
        case ValueType::UInt64: return std::to_string(std::get<std::uint64_t>(data_));
        // Enum names are not reflected; the number stands for the value.
        case ValueType::Enum: return std::to_string(std::get<EnumBox>(data_).number);
    }
    return "";
}

// The caller passes the limits of its target type, and the target itself serves only for messages.
// With limits 0 and 255, an Int32 of 300 throws OverflowException. Text goes through the same
// limits after parsing.
std::int64_t Value::ToInt64Checked(std::int64_t min, std::int64_t max, const std::type_info& target) const {
    // Declared to return a number, though it only throws, so that it can stand in the conditional
    // and return expressions below.
    auto overflow = [&]() -> std::int64_t {
        throw OverflowException("Value was either too large or too small for " + DemangledName(target) + ".");
    };
    auto check = [&](std::int64_t v) { return v < min || v > max ? overflow() : v; };
    auto fromDouble = [&](double d) -> std::int64_t {
        if (std::isnan(d)) return overflow();
        double r = std::nearbyint(d);  // the default rounding mode: halves to even
        // INT64_MAX becomes 2^63 as a double, so comparing with max alone would let 2^63 through
        // to an undefined cast. The explicit bound closes that gap when the target is the full
        // 64-bit range.
        if (r < static_cast<double>(min) || r >= 9223372036854775808.0 || r > static_cast<double>(max)) return overflow();
        return static_cast<std::int64_t>(r);
    };
    switch (Type()) {
        case ValueType::Null: throw InvalidCastException("Null object cannot be converted to a value type.");
        case ValueType::Int32: return check(std::get<std::int32_t>(data_));
        case ValueType::Int64: return check(std::get<std::int64_t>(data_));
        case ValueType::SByte: return check(std::get<std::int8_t>(data_));
        case ValueType::Byte: return check(std::get<std::uint8_t>(data_));
        case ValueType::Int16: return check(std::get<std::int16_t>(data_));
        case ValueType::UInt16: return check(std::get<std::uint16_t>(data_));
        case ValueType::UInt32: return check(std::get<std::uint32_t>(data_));
        case ValueType::UInt64: {
            // Compared while still unsigned: a value above INT64_MAX would turn negative in the
            // cast and could then pass a signed lower bound.
            const std::uint64_t v = std::get<std::uint64_t>(data_);
            return v > static_cast<std::uint64_t>(INT64_MAX) ? overflow() : check(static_cast<std::int64_t>(v));
        }
        case ValueType::Enum: return check(std::get<EnumBox>(data_).number);
        case ValueType::Float: return fromDouble(std::get<float>(data_));
        case ValueType::Double: return fromDouble(std::get<double>(data_));
        case ValueType::Bool: return std::get<bool>(data_) ? 1 : 0;
        case ValueType::String: {
            std::string_view text = Trim(std::get<std::string>(data_));
            if (!text.empty() && text.front() == '+') text.remove_prefix(1);
            std::int64_t v = 0;
            // Parsing stops at the first character that does not belong, so the end pointer must
            // be compared too: "12x" reads 12 but is a format error. Digits too long for 64 bits
            // count as overflow instead.
            auto res = std::from_chars(text.data(), text.data() + text.size(), v);
            if (res.ec == std::errc::result_out_of_range) return overflow();
            if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size())
                throw FormatException("The input string '" + std::get<std::string>(data_) + "' was not in a correct format.");
            return check(v);
        }
        default: break;
    }
    // Dates and objects arrive here, having no numeric reading.
    ThrowCast(target);
}

// Doubles and text are handled here because going through int64 would refuse valid values from
// 2^63 upwards. The remaining kinds fit the signed routine, called with a lower limit of 0 so that
// negative numbers overflow.
std::uint64_t Value::ToUInt64Checked() const {
    if (auto* v = std::get_if<std::uint64_t>(&data_)) return *v;
    if (Is<double>() || Is<float>()) {
        // Rounding comes before the sign test, so -0.4 becomes zero and is accepted, while -0.6
        // becomes -1 and overflows.
        const double d = std::nearbyint(ToDoubleConverted());
        if (std::isnan(d) || d < 0 || d >= 18446744073709551616.0)
            throw OverflowException("Value was either too large or too small for UInt64.");
        return static_cast<std::uint64_t>(d);
    }
    if (auto* text = std::get_if<std::string>(&data_)) {
        std::string_view digits = Trim(*text);
        if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
        std::uint64_t v = 0;
        // Parsed as unsigned to reach the whole range, up to 18446744073709551615.
        auto res = std::from_chars(digits.data(), digits.data() + digits.size(), v);
        if (res.ec == std::errc::result_out_of_range || (!digits.empty() && digits.front() == '-' && digits != "-0"))
            throw OverflowException("Value was either too large or too small for UInt64.");
        if (digits.empty() || res.ec != std::errc() || res.ptr != digits.data() + digits.size())
            throw FormatException("The input string '" + *text + "' was not in a correct format.");
        return v;
    }
    return static_cast<std::uint64_t>(ToInt64Checked(0, INT64_MAX, typeid(std::uint64_t)));
}

double Value::ToDoubleConverted() const {
    // UInt64 is kept off this shortcut because the signed routine would throw above INT64_MAX.
    // Integers beyond 2^53 may be rounded to the nearest double.
    if (IsInteger() && !Is<std::uint64_t>()) return static_cast<double>(ToInt64Checked(INT64_MIN, INT64_MAX, typeid(double)));
    switch (Type()) {
        case ValueType::Null: throw InvalidCastException("Null object cannot be converted to a value type.");
        case ValueType::UInt64: return static_cast<double>(std::get<std::uint64_t>(data_));
        case ValueType::Enum: return static_cast<double>(std::get<EnumBox>(data_).number);
        case ValueType::Int32: return std::get<std::int32_t>(data_);
        case ValueType::Int64: return static_cast<double>(std::get<std::int64_t>(data_));
        case ValueType::Float: return std::get<float>(data_);
        case ValueType::Double: return std::get<double>(data_);
        case ValueType::Bool: return std::get<bool>(data_) ? 1.0 : 0.0;
        case ValueType::String: {
            std::string_view text = Trim(std::get<std::string>(data_));
            // These spellings include the ones FormatDouble writes for non-finite values, so its
            // output can be read back.
            if (text == "NaN") return NAN;
            if (text == "Infinity" || text == "+Infinity") return INFINITY;
            if (text == "-Infinity") return -INFINITY;
            if (!text.empty() && text.front() == '+') text.remove_prefix(1);
            double v = 0;
            // from_chars ignores the locale, so the decimal separator is a point on every machine.
            // Text such as "1e400" is reported as out of range and becomes an overflow, not a
            // format error.
            auto res = std::from_chars(text.data(), text.data() + text.size(), v);
            if (res.ec == std::errc::result_out_of_range)
                throw OverflowException("Value was either too large or too small for a Double.");
            if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size())
                throw FormatException("The input string '" + std::get<std::string>(data_) + "' was not in a correct format.");
            return v;
        }
        default: break;
    }
    ThrowCast(typeid(double));
}

// Numbers are true when non-zero, which includes NaN, since it compares unequal to zero. Enums,
// dates and objects end in ThrowCast, although an enum does convert to an integer or a double.
bool Value::ToBoolConverted() const {
    // UInt64 is read directly, as large values would overflow in the signed routine instead of
    // giving true.
    if (IsInteger()) return Is<std::uint64_t>() ? std::get<std::uint64_t>(data_) != 0 : ToInt64Checked(INT64_MIN, INT64_MAX, typeid(bool)) != 0;
    switch (Type()) {
        case ValueType::Null: throw InvalidCastException("Null object cannot be converted to a value type.");
        case ValueType::Int32: return std::get<std::int32_t>(data_) != 0;
        case ValueType::Int64: return std::get<std::int64_t>(data_) != 0;
        case ValueType::Float: return std::get<float>(data_) != 0;
        case ValueType::Double: return std::get<double>(data_) != 0;
        case ValueType::Bool: return std::get<bool>(data_);
        case ValueType::String: {
            std::string_view text = Trim(std::get<std::string>(data_));
            // Only the two words count, in any letter case and with outer whitespace ignored; "1"
            // or an empty string is a format error, even though the number 1 converts to true.
            if (EqualsIgnoreCase(text, "True")) return true;
            if (EqualsIgnoreCase(text, "False")) return false;
            throw FormatException("String '" + std::get<std::string>(data_) + "' was not recognized as a valid Boolean.");
        }
        default: break;
    }
    ThrowCast(typeid(bool));
}

// Accepts a date or text only. Numbers are not taken as ticks and raise the cast error, and text
// is handed on untrimmed, so its format and failures are up to ParseIso.
DateTime Value::ToDateTimeConverted() const {
    switch (Type()) {
        case ValueType::Null: throw InvalidCastException("Null object cannot be converted to a value type.");
        case ValueType::DateTime: return std::get<DateTime>(data_);
        case ValueType::String: return DateTime::ParseIso(std::get<std::string>(data_));
        default: ThrowCast(typeid(DateTime));
    }
}

}  // namespace Platform
