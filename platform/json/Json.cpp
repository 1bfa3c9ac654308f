/*
 * Turns JSON text into a tree and back, and converts single nodes to and from typed values. Text
 * goes through the library's strict parser or the relaxed reader; strict failures are rethrown as
 * JsonException with a readable reason. The typed readers see one node only, so they fail without
 * a path, and WithOuter builds the path from the inside out. The exact-names flag and the current
 * error handler are kept per thread.
 */
#include "platform/json/Json.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/json/RelaxedReader.h"

namespace Platform::Json {

namespace {
std::string Compose(const std::string& reason, const std::string& path, int line, int column) {
    std::string message = reason;
    if (!path.empty()) message += ". Path '" + path + "'";
    if (line > 0) message += (path.empty() ? ". Line " : ", line ") + std::to_string(line) + ", position " + std::to_string(column);
    message += ".";
    return message;
}

// The result is a view into the caller's text. The casts matter because isspace is undefined for
// negative char values, which UTF-8 bytes can be.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// Quotes a value in an error message: text over 40 bytes is cut to 37 and three dots. The replace
// handler keeps invalid UTF-8 from throwing a second error here.
std::string Excerpt(const Json& json) {
    std::string text = json.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

[[noreturn]] void NotFinite(const std::string& text) {
    detail::Fail("Expected a finite number, got " + text);
}
}  // namespace

// The bare reason is kept beside the composed text, so WithOuter can compose again with a longer
// path instead of nesting one message in another.
JsonException::JsonException(const std::string& message, std::string path, int line, int column)
    : FormatException(Compose(message, path, line, column)), reason_(message), path_(std::move(path)), line_(line), column_(column) {}

// Returns a copy seen from one level further out. "items" put before "[2].id" gives "items[2].id",
// while "player" before "name" gives "player.name": an index takes no dot.
JsonException JsonException::WithOuter(std::string_view segment) const {
    std::string path(segment);
    if (!path_.empty()) path += (path_.front() == '[' ? "" : ".") + path_;
    return JsonException(reason_, path, line_, column_);
}

Json Parse(std::string_view text) {
    // The parser itself does not recurse, but everything that walks the result does (dumps,
    // conversions): refuse what the relaxed reader refuses.
    const Json::parser_callback_t depthLimit = [](int depth, nlohmann::json::parse_event_t, Json&) {
        // This leaves the library's parser as a JsonException, so it passes the two handlers below
        // unchanged.
        if (depth > RelaxedReader::MaxDepth)
            throw JsonException("JSON nested deeper than " + std::to_string(RelaxedReader::MaxDepth) + " levels");
        // True keeps the parsed part; false would drop it from the result.
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), depthLimit);
    } catch (const Json::out_of_range& e) {
        // A number literal beyond a double (1e999).
        std::string what = e.what();
        // Cuts the library's bracketed error id.
        if (auto bracket = what.find("] "); bracket != std::string::npos) what = what.substr(bracket + 2);
        throw JsonException("Invalid JSON: " + what);
    } catch (const Json::parse_error& e) {
        // The library's message starts with its own error id; keep only the readable part.
        std::string what = e.what();
        // The first colon ends the library's own position text, which goes too, as line and column
        // are counted below.
        if (auto colon = what.find(": "); colon != std::string::npos && what.find("parse error") != std::string::npos)
            what = what.substr(colon + 2);
        int line = 1, column = 1;
        for (std::size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        throw JsonException("Invalid JSON: " + what, {}, line, column);
    }
}

Json ParseRelaxed(std::string_view text) { return RelaxedReader(text).ReadDocument(); }

// Only JsonException becomes an empty result; other exceptions still reach the caller.
std::optional<Json> TryParseRelaxed(std::string_view text) {
    try {
        return ParseRelaxed(text);
    } catch (const JsonException&) {
        return std::nullopt;
    }
}

// A negative indent gives one compact line. Invalid UTF-8 is replaced, where the library's default
// would throw.
std::string Dump(const Json& json, int indent) { return json.dump(indent, ' ', false, Json::error_handler_t::replace); }

// Scalars become plain values. Objects and arrays are boxed as a copy of the whole subtree, so
// later changes to the source do not reach the value.
Value ToValue(const Json& json) {
    switch (json.type()) {
        case Json::value_t::null: return Value();
        case Json::value_t::boolean: return Value(json.get<bool>());
        case Json::value_t::number_integer: return Value(json.get<std::int64_t>());
        // The parser stores non-negative integers as unsigned. They become Int64 where they fit,
        // so 5 and -5 end up with the same type; larger ones become a double and may lose low
        // digits.
        case Json::value_t::number_unsigned: {
            auto u = json.get<std::uint64_t>();
            if (u <= static_cast<std::uint64_t>(INT64_MAX)) return Value(static_cast<std::int64_t>(u));
            return Value(static_cast<double>(u));
        }
        case Json::value_t::number_float: return Value(json.get<double>());
        case Json::value_t::string: return Value(json.get<std::string>());
        default: return Value(std::make_shared<Json>(json));
    }
}

Json FromValue(const Value& value) {
    switch (value.Type()) {
        case ValueType::Null: return Json(nullptr);
        case ValueType::Int32: return Json(value.As<std::int32_t>());
        case ValueType::Int64: return Json(value.As<std::int64_t>());
        case ValueType::Float: return detail::WriteFloat(value.As<float>());
        case ValueType::Double: return detail::WriteDouble(value.As<double>());
        case ValueType::Bool: return Json(value.As<bool>());
        case ValueType::String: return Json(value.As<std::string>());
        case ValueType::DateTime: return Json(value.As<DateTime>().ToIsoString());
        // Of the boxed objects only a tree, as ToValue makes it, can go back, and it is copied out
        // of its box.
        case ValueType::Object:
            if (value.Is<std::shared_ptr<Json>>()) return *value.As<std::shared_ptr<Json>>();
            throw InvalidCastException("A boxed " + value.TypeName() + " has no JSON form.");
        case ValueType::UInt64: return Json(value.ConvertTo<std::uint64_t>());
        // These types share one conversion through Int64; UInt64 has its own case because its
        // upper half would not fit.
        case ValueType::SByte:
        case ValueType::Byte:
        case ValueType::Int16:
        case ValueType::UInt16:
        case ValueType::UInt32:
        case ValueType::Enum: return Json(value.ConvertTo<std::int64_t>());
    }
    // A type without a case above is written as null.
    return Json(nullptr);
}

namespace {
thread_local bool exactMemberNames = false;
}  // namespace

// Scopes nest: each puts back the value it found, so leaving an inner one keeps the outer in
// force. A scope must end on the thread that began it, since the flag belongs to the thread.
ExactMemberNames::ExactMemberNames() : previous_(exactMemberNames) { exactMemberNames = true; }
ExactMemberNames::~ExactMemberNames() { exactMemberNames = previous_; }

namespace detail {

bool ExactMemberNamesOnly() { return exactMemberNames; }

// Gives a reference so that a caller can install a handler and later restore the previous one by
// assignment. The pointer does not own the function, which must live as long as it is current.
const std::function<void(ReadError&)>*& CurrentErrorHandler() {
    thread_local const std::function<void(ReadError&)>* handler = nullptr;
    return handler;
}

// Offers the error to this thread's handler and tells whether it was marked as handled. The report
// starts out unhandled, so a handler that leaves it alone, like having none, gives false.
bool HandledMemberError(std::string_view member, const JsonException& error) {
    const auto* handler = CurrentErrorHandler();
    if (!handler) return false;
    ReadError report{error.WithOuter(member).Path(), error.Reason(), false};
    (*handler)(report);
    return report.handled;
}

void Fail(const std::string& message) { throw JsonException(message); }

const char* KindName(const Json& json) {
    switch (json.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "an array";
        case Json::value_t::string: return "a string";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "a number";
        default: return "a value";
    }
}

void Expected(const char* what, const Json& json) {
    Fail(std::string("Expected ") + what + ", got " + KindName(json) + " " + Excerpt(json));
}

void RequireObject(const Json& json, const char* typeName) {
    if (!json.is_object()) Fail(std::string("Expected an object for ") + typeName + ", got " + KindName(json) + " " + Excerpt(json));
}

// Works byte by byte, so in the default C locale only ASCII letters are folded.
std::string FoldCase(std::string_view text) {
    std::string out(text);
    for (auto& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

// An exact match wins over one that differs in case. With "Name" and "NAME" present, "NAME" finds
// its own entry, while "name" takes whichever comes first in iteration order. The pointer leads
// into the object and holds only while that member stays in place; null means no match.
const Json* FindMember(const Json& object, std::string_view name) {
    auto exact = object.find(std::string(name));
    if (exact != object.end()) return &*exact;
    std::string folded = FoldCase(name);
    for (auto it = object.begin(); it != object.end(); ++it)
        if (FoldCase(it.key()) == folded) return &it.value();
    return nullptr;
}

std::string IndexSegment(std::size_t index) { return "[" + std::to_string(index) + "]"; }
std::string KeySegment(std::string_view key) { return std::string(key); }

// Takes whole numbers in any numeric form or as text, with both limits included. For 0 to 255, the
// number 255.0 and the text " +255 " both give 255, while 256 is out of range.
std::int64_t ReadInteger(const Json& json, std::int64_t min, std::int64_t max, const char* typeName) {
    // Fail always throws, so nothing is returned; the return type lets the call stand in the
    // conditional expressions below.
    auto range = [&](auto v) -> std::int64_t {
        Fail("Value " + std::to_string(v) + " is too large or too small for " + typeName);
    };
    switch (json.type()) {
        case Json::value_t::number_integer: {
            auto v = json.get<std::int64_t>();
            return v < min || v > max ? range(v) : v;
        }
        case Json::value_t::number_unsigned: {
            auto v = json.get<std::uint64_t>();
            // Comparing as unsigned refuses values above INT64_MAX before the cast could make them
            // negative. It expects max not to be negative and min not to be above zero.
            return v > static_cast<std::uint64_t>(max) ? range(v) : static_cast<std::int64_t>(v);
        }
        case Json::value_t::number_float: {
            double d = json.get<double>();
            if (!std::isfinite(d) || std::trunc(d) != d) Fail("Input '" + FormatDouble(d) + "' is not a valid integer");
            // INT64_MAX becomes 2^63 when rounded to a double, so the comparison with max alone
            // would let 2^63 through to a cast that is undefined. The literal bound stops it.
            if (d < static_cast<double>(min) || d >= 9223372036854775808.0 || d > static_cast<double>(max))
                Fail("Value " + FormatDouble(d) + " is too large or too small for " + typeName);
            return static_cast<std::int64_t>(d);
        }
        case Json::value_t::string: {
            const auto& s = json.get_ref<const std::string&>();
            std::string_view text = Trim(s);
            if (!text.empty() && text.front() == '+') text.remove_prefix(1);
            std::int64_t v = 0;
            auto r = std::from_chars(text.data(), text.data() + text.size(), v);
            // from_chars stops at the first character it cannot use, so without the end check
            // "12abc" would read as 12. Numbers too big for 64 bits end here too, by the error
            // code.
            if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size())
                Fail("Could not convert string to integer: " + s);
            return v < min || v > max ? range(v) : v;
        }
        default: Fail(std::string("Expected an integer for ") + typeName + ", got " + KindName(json) + " " + Excerpt(json));
    }
}

// Unsigned nodes may use the full 64 bits. Other forms go through ReadInteger, which refuses
// negatives and has INT64_MAX as its upper limit, for text as well.
std::uint64_t ReadUnsigned64(const Json& json) {
    if (json.is_number_unsigned()) return json.get<std::uint64_t>();
    return static_cast<std::uint64_t>(ReadInteger(json, 0, INT64_MAX, "UInt64"));
}

double ReadDouble(const Json& json) {
    switch (json.type()) {
        // Integers beyond 2^53 may be rounded to the nearest double.
        case Json::value_t::number_integer: return static_cast<double>(json.get<std::int64_t>());
        case Json::value_t::number_unsigned: return static_cast<double>(json.get<std::uint64_t>());
        case Json::value_t::number_float: {
            // The relaxed reader takes NaN and Infinity literals; no stored or configured number may be one.
            const double d = json.get<double>();
            if (!std::isfinite(d)) NotFinite(FormatDouble(d));
            return d;
        }
        case Json::value_t::string: {
            const auto& s = json.get_ref<const std::string&>();
            std::string_view text = Trim(s);
            if (!text.empty() && text.front() == '+') text.remove_prefix(1);
            double d = 0;
            // from_chars ignores the locale, so the decimal sign is a point on every machine.
            auto r = std::from_chars(text.data(), text.data() + text.size(), d);
            if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size())
                Fail("Could not convert string to double: " + s);
            // from_chars also takes "nan" and "inf".
            if (!std::isfinite(d)) NotFinite("the text \"" + s + "\"");
            return d;
        }
        default: Fail(std::string("Expected a number, got ") + KindName(json) + " " + Excerpt(json));
    }
}

float ReadFloat(const Json& json) {
    const double d = ReadDouble(json);
    // Beyond a float the cast would give infinity (and is undefined behaviour).
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        Fail("Value " + FormatDouble(d) + " is too large or too small for Single");
    return static_cast<float>(d);
}

// Any number but zero is true. Text must spell true or false, in any case and with spaces around
// it allowed, so the text "1" is refused.
bool ReadBool(const Json& json) {
    switch (json.type()) {
        case Json::value_t::boolean: return json.get<bool>();
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return json.get<double>() != 0.0;
        case Json::value_t::string: {
            std::string folded = FoldCase(Trim(json.get_ref<const std::string&>()));
            if (folded == "true") return true;
            if (folded == "false") return false;
            Fail("Could not convert string to boolean: " + json.get<std::string>());
        }
        default: Fail(std::string("Expected a boolean, got ") + KindName(json) + " " + Excerpt(json));
    }
}

// Null reads as an empty string, and booleans get a capital letter, unlike in JSON. Objects and
// arrays are refused.
std::string ReadString(const Json& json) {
    switch (json.type()) {
        case Json::value_t::null: return std::string();
        case Json::value_t::string: return json.get<std::string>();
        case Json::value_t::boolean: return json.get<bool>() ? "True" : "False";
        case Json::value_t::number_integer: return std::to_string(json.get<std::int64_t>());
        case Json::value_t::number_unsigned: return std::to_string(json.get<std::uint64_t>());
        case Json::value_t::number_float: return FormatDouble(json.get<double>());
        default: Fail(std::string("Expected a string, got ") + KindName(json) + " " + Excerpt(json));
    }
}

DateTime ReadDateTime(const Json& json) {
    if (!json.is_string()) Fail(std::string("Expected a date text, got ") + KindName(json) + " " + Excerpt(json));
    if (auto parsed = DateTime::TryParseIso(json.get_ref<const std::string&>())) return *parsed;
    Fail("Could not convert string to DateTime: " + json.get<std::string>());
}

Guid ReadGuid(const Json& json) {
    if (!json.is_string()) Fail(std::string("Expected a GUID text, got ") + KindName(json) + " " + Excerpt(json));
    if (auto parsed = Guid::TryParse(json.get_ref<const std::string&>())) return *parsed;
    Fail("Could not convert string to Guid: " + json.get<std::string>());
}

TimeSpan ReadTimeSpan(const Json& json) {
    if (!json.is_string()) Fail(std::string("Expected a duration text, got ") + KindName(json) + " " + Excerpt(json));
    if (auto parsed = TimeSpan::TryParse(json.get_ref<const std::string&>())) return *parsed;
    Fail("Could not convert string to TimeSpan: " + json.get<std::string>());
}

Json WriteFloat(float value) {
    // NaN and infinity skip the round trip through text; the library's dump writes them as null.
    if (!std::isfinite(value)) return Json(static_cast<double>(value));
    // The float's shortest text read as a double, so 0.1f is written as 0.1.
    char buf[32];
    // The shortest form of any float fits in 32 characters, so the result needs no check.
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    double d = 0;
    std::from_chars(buf, r.ptr, d);
    return Json(d);
}

Json WriteDouble(double value) { return Json(value); }

Json WriteTimeSpan(TimeSpan value) { return Json(value.ToString()); }

}  // namespace detail

// Searches depth first for a NaN or infinity and stops at the first. No value means all numbers
// are finite, while an empty path means this very node is the bad one. For an object whose "a" is
// an array with NaN at index 1, the calls return "", then "[1]", then "a[1]".
std::optional<std::string> NonFinitePath(const Json& json) {
    // Joins like WithOuter, and adds no dot when the inner path is empty.
    auto inside = [](std::string outer, const std::string& inner) {
        return outer + (inner.empty() || inner.front() == '[' ? "" : ".") + inner;
    };
    switch (json.type()) {
        case Json::value_t::number_float:
            return std::isfinite(json.get<double>()) ? std::nullopt : std::optional<std::string>(std::string());
        case Json::value_t::array:
            for (std::size_t i = 0; i < json.size(); ++i)
                if (auto inner = NonFinitePath(json[i])) return inside(detail::IndexSegment(i), *inner);
            return std::nullopt;
        case Json::value_t::object:
            for (auto it = json.begin(); it != json.end(); ++it)
                if (auto inner = NonFinitePath(it.value())) return inside(it.key(), *inner);
            return std::nullopt;
        default: return std::nullopt;
    }
}

}  // namespace Platform::Json
