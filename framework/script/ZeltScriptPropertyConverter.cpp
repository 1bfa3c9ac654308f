/*
 * Converts JSON scalars to the text, number, integer and boolean types of script parameters, and
 * recognises the placeholders that stand for nested calls. The typed reader in the header picks
 * one of these functions by the parameter's type. A value that does not fit ends in Fail, which
 * throws with a shortened copy of the argument, so a successful return means a usable value.
 */
#include "framework/script/ZeltScriptPropertyConverter.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace Zelt::Framework::Utils::ZeltScript {

namespace {

std::string_view Trim(std::string_view s) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

[[noreturn]] void Fail(const std::string& what, const Platform::Json::Json& token) {
    // Replacement characters: the argument may hold bytes that are not UTF-8.
    std::string shown = token.dump(-1, ' ', false, Platform::Json::Json::error_handler_t::replace);
    // 77 bytes and three dots keep the shown argument at 80.
    if (shown.size() > 80) shown = shown.substr(0, 77) + "...";
    throw Platform::FormatException("Script argument " + shown + " cannot be read as " + what + ".");
}

bool ParseDouble(std::string_view text, double& out) {
    const std::string s(Trim(text));
    if (s.empty()) return false;
    // strtod would also take hexadecimal and "inf"/"nan" words; an argument is a decimal number.
    for (char c : s)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it, so an old value would look like a
    // failure.
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    // The whole text must be consumed: "1-2" passes the character test, but strtod stops after the
    // 1. ERANGE refuses values such as "1e999".
    return end == s.c_str() + s.size() && errno != ERANGE;
}

}  // namespace

// The prefix alone decides, so an ordinary text argument that begins with it is also taken for a
// nested call.
bool ZeltScriptPropertyConverter::StartsWithPlaceholder(const std::string& text) {
    return Trim(text).starts_with("Func#");
}

std::string ZeltScriptPropertyConverter::ReadText(const Json& token) {
    if (token.is_string()) return token.get<std::string>();
    if (token.is_number_integer()) return token.dump();
    if (token.is_number_float()) return Platform::FormatDouble(token.get<double>());
    if (token.is_boolean()) return token.get<bool>() ? "True" : "False";
    Fail("text", token);
}

double ZeltScriptPropertyConverter::ReadDouble(const Json& token) {
    if (token.is_number()) return token.get<double>();
    double d = 0;
    if (token.is_string() && ParseDouble(token.get_ref<const std::string&>(), d)) return d;
    Fail("a number", token);
}

std::int32_t ZeltScriptPropertyConverter::ReadInt32(const Json& token) {
    double d = 0;
    if (token.is_number_integer()) {
        // Unsigned values are compared as unsigned, since one above the signed 64-bit range would
        // not survive the conversion to int64.
        if (token.is_number_unsigned()) {
            const auto u = token.get<std::uint64_t>();
            if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return static_cast<std::int32_t>(u);
        } else {
            const auto i = token.get<std::int64_t>();
            if (i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max())
                return static_cast<std::int32_t>(i);
        }
        Fail("a 32-bit integer", token);
    }
    if (token.is_number_float()) {
        // 2.5 becomes 2 and 3.5 becomes 4.
        d = std::nearbyint(token.get<double>());  // default rounding: half to even
    } else if (token.is_string()) {
        // Integer text only, as the reader's integer parse takes it.
        const std::string s(Trim(token.get_ref<const std::string&>()));
        // The form of the text matters, not its value: "12" is read, while "12.0" and "1e3" are
        // refused although the JSON number 12.0 is accepted.
        if (s.empty() || s.find_first_of(".eE") != std::string::npos || !ParseDouble(s, d)) Fail("a 32-bit integer", token);
    } else {
        Fail("a 32-bit integer", token);
    }
    // The range is tested before the cast, which would be undefined outside it, and the negated
    // form also catches NaN. 2147483647.4 has been rounded into range here, 2147483647.5 out of
    // it.
    if (!(d >= std::numeric_limits<std::int32_t>::min() && d <= std::numeric_limits<std::int32_t>::max()))
        Fail("a 32-bit integer", token);
    return static_cast<std::int32_t>(d);
}

// Numbers are not taken as booleans, and other spellings such as "TRUE" or "1" fail.
bool ZeltScriptPropertyConverter::ReadBool(const Json& token) {
    if (token.is_boolean()) return token.get<bool>();
    if (token.is_string()) {
        const auto s = Trim(token.get_ref<const std::string&>());
        if (s == "true" || s == "True") return true;
        if (s == "false" || s == "False") return false;
    }
    Fail("a boolean", token);
}

}  // namespace Zelt::Framework::Utils::ZeltScript
