#include "ui/binding/CompositeFormat.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "platform/core/Exceptions.h"

namespace Zelt::UI {

namespace {

std::optional<double> AsNumber(const Platform::Value& v, bool& integral) {
    integral = false;
    switch (v.Type()) {
        case Platform::ValueType::Int32: integral = true; return double(v.As<std::int32_t>());
        case Platform::ValueType::Int64: integral = true; return double(v.As<std::int64_t>());
        case Platform::ValueType::Float: return double(v.As<float>());
        case Platform::ValueType::Double: return v.As<double>();
        default: return std::nullopt;
    }
}

std::int64_t AsInteger(const Platform::Value& v) {
    return v.Type() == Platform::ValueType::Int32 ? v.As<std::int32_t>() : v.As<std::int64_t>();
}

std::string Fixed(double x, int decimals) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, x);
    std::string out = buffer;
    if (out == "-0" || (out.starts_with("-0.") && out.find_first_not_of("-0.") == std::string::npos)) out.erase(0, 1);
    return out;
}

// Inserts "," between groups of three digits of the integer part.
std::string Group(std::string digits) {
    const bool negative = !digits.empty() && digits[0] == '-';
    const auto point = digits.find('.');
    const std::size_t end = point == std::string::npos ? digits.size() : point;
    const std::size_t begin = negative ? 1 : 0;
    // Built afresh rather than by insert(): GCC 12 misreports the inserts as overlapping copies.
    std::string out(digits, 0, begin);
    for (std::size_t i = begin; i < end; ++i) {
        if (i > begin && (end - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    out.append(digits, end, std::string::npos);
    return out;
}

// Digit patterns such as "0.00", "#,##0", "0.#".
std::string Pattern(double x, std::string_view pattern) {
    const auto point = pattern.find('.');
    const std::string_view whole = pattern.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : pattern.substr(point + 1);
    int minInt = 0, minFrac = 0, maxFrac = 0;
    for (char c : whole) if (c == '0') ++minInt;
    for (char c : fraction) {
        if (c == '0') { ++minFrac; ++maxFrac; }
        else if (c == '#') ++maxFrac;
    }
    const bool grouped = whole.find(',') != std::string_view::npos;
    std::string text = Fixed(x, maxFrac);
    if (maxFrac > minFrac) {
        while (text.back() == '0' && int(text.size() - text.find('.') - 1) > minFrac) text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    const bool negative = text[0] == '-';
    std::string body = negative ? text.substr(1) : text;
    auto dot = body.find('.');
    std::string intPart = body.substr(0, dot);
    const std::string rest = dot == std::string::npos ? std::string() : body.substr(dot);
    if (intPart == "0" && minInt == 0) intPart.clear();
    while (int(intPart.size()) < minInt) intPart.insert(0, "0");
    if (intPart.empty() && rest.empty()) intPart = "0";
    std::string out = intPart + rest;
    if (grouped) out = Group(out);
    return (negative ? "-" : "") + out;
}

}  // namespace

std::string CompositeFormat::FormatValue(const Platform::Value& value, std::string_view spec) {
    bool integral = false;
    const auto number = AsNumber(value, integral);
    if (!number || spec.empty()) return value.IsNull() ? std::string() : value.ToString();
    const char kind = spec[0];
    const bool standard = std::isalpha(static_cast<unsigned char>(kind)) &&
                          (spec.size() == 1 || spec.substr(1).find_first_not_of("0123456789") == std::string_view::npos);
    if (!standard) return Pattern(*number, spec);
    const int given = spec.size() > 1 ? std::stoi(std::string(spec.substr(1))) : -1;
    const auto precisionOr = [given](int fallback) { return given >= 0 ? given : fallback; };
    const double x = *number;
    switch (kind) {
        case 'D': case 'd': {
            if (!integral) throw Platform::FormatException("Format specifier was invalid.");
            const std::int64_t n = AsInteger(value);
            std::string digits = std::to_string(n < 0 ? -n : n);
            while (int(digits.size()) < precisionOr(0)) digits.insert(0, "0");
            return (n < 0 ? "-" : "") + digits;
        }
        case 'F': case 'f': return Fixed(x, precisionOr(2));
        case 'N': case 'n': return Group(Fixed(x, precisionOr(2)));
        case 'P': case 'p': return Group(Fixed(x * 100, precisionOr(2))) + " %";
        case 'C': case 'c': return "\xC2\xA4" + Group(Fixed(x, precisionOr(2)));
        case 'E': case 'e': {
            char buffer[128];
            std::snprintf(buffer, sizeof buffer, kind == 'E' ? "%.*E" : "%.*e", precisionOr(6), x);
            std::string out = buffer;  // mantissa, 'E', sign, at least three exponent digits
            const auto at = out.find_first_of("Ee");
            std::string exponent = out.substr(at + 2);
            while (exponent.size() < 3) exponent.insert(0, "0");
            return out.substr(0, at + 2) + exponent;
        }
        case 'X': case 'x': {
            if (!integral) throw Platform::FormatException("Format specifier was invalid.");
            char buffer[64];
            const auto n = static_cast<std::uint64_t>(AsInteger(value));
            const std::uint64_t shown = value.Type() == Platform::ValueType::Int32 ? (n & 0xFFFFFFFFu) : n;
            std::snprintf(buffer, sizeof buffer, kind == 'X' ? "%llX" : "%llx", static_cast<unsigned long long>(shown));
            std::string digits = buffer;
            while (int(digits.size()) < precisionOr(0)) digits.insert(0, "0");
            return digits;
        }
        case 'G': case 'g':
        case 'R': case 'r': return value.ToString();
        default: throw Platform::FormatException("Format specifier was invalid.");
    }
}

std::string CompositeFormat::Format(std::string_view format, const std::vector<Platform::Value>& values) {
    std::string out;
    const auto bad = [] { throw Platform::FormatException("Input string was not in a correct format."); };
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') { out += '}'; ++i; continue; }
            bad();
        }
        if (c != '{') { out += c; continue; }
        if (i + 1 < format.size() && format[i + 1] == '{') { out += '{'; ++i; continue; }
        const auto close = format.find('}', i);
        if (close == std::string_view::npos) bad();
        const std::string_view item = format.substr(i + 1, close - i - 1);
        i = close;
        const auto colon = item.find(':');
        const std::string_view head = item.substr(0, colon);
        const std::string_view spec = colon == std::string_view::npos ? std::string_view() : item.substr(colon + 1);
        const auto comma = head.find(',');
        const std::string indexText(head.substr(0, comma));
        if (indexText.empty() || indexText.find_first_not_of("0123456789 ") != std::string::npos) bad();
        const std::size_t index = std::stoul(indexText);
        if (index >= values.size())
            throw Platform::FormatException("Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
        int alignment = 0;
        if (comma != std::string_view::npos) {
            const std::string a(head.substr(comma + 1));
            if (a.find_first_not_of("-0123456789 ") != std::string::npos || a.find_first_of("0123456789") == std::string::npos) bad();
            alignment = std::stoi(a);
        }
        std::string text = FormatValue(values[index], spec);
        const std::size_t width = static_cast<std::size_t>(std::abs(alignment));
        if (text.size() < width) {
            const std::string pad(width - text.size(), ' ');
            text = alignment > 0 ? pad + text : text + pad;
        }
        out += text;
    }
    return out;
}

}  // namespace Zelt::UI
