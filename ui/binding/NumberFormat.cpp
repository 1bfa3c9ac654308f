/*
 * Turns a boxed number into text by way of its decimal digits. Format breaks the value into a
 * Number, then hands it to Standard when the format is a letter with an optional precision, or to
 * Custom when it is a pattern of placeholders. Both round the digit string itself, so no further
 * binary arithmetic disturbs the result. An empty format, "R" and "G" without a precision use the
 * value's own ToString instead. A value that is not a number gives no result, which leaves the
 * choice of text to the caller.
 */
#include "ui/binding/NumberFormat.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/core/Exceptions.h"

namespace Zelt::UI {

namespace {

constexpr std::string_view PerMille = "\xE2\x80\xB0";
constexpr std::string_view Currency = "\xC2\xA4";

// A number as its significant digits: value = 0.digits x 10^scale. No leading or trailing zeros;
// zero has no digits (and no sign).
struct Number {
    // The point sits scale places after the start of the digits: 1234.5 is "12345" with scale 4,
    // and 0.05 is "5" with scale -1.
    std::string digits;
    int scale = 0;
    bool negative = false;
    bool integral = false;
    int width = 0;  // bytes of an integer, for hexadecimal
    std::uint64_t bits = 0;  // an integer's two's-complement bits
};

// Dropping trailing zeros leaves the value unchanged because scale counts from the left. A number
// rounded away to nothing also loses its sign here, so -0.001 as "F2" gives "0.00" and not
// "-0.00".
void Trim(Number& n) {
    while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
    if (n.digits.empty()) {
        n.scale = 0;
        n.negative = false;
    }
}

Number FromInteger(std::uint64_t magnitude, bool negative, int width, std::uint64_t bits) {
    Number n;
    n.integral = true;
    n.width = width;
    n.bits = bits;
    if (magnitude != 0) {
        n.digits = std::to_string(magnitude);
        // Taken before Trim shortens the digits: 1200 ends as "12" with scale 4.
        n.scale = static_cast<int>(n.digits.size());
        n.negative = negative;
    }
    Trim(n);
    return n;
}

// The exact decimal expansion of a finite double (at most 767 significant digits).
Number FromDouble(double x) {
    Number n;
    // Negative zero also compares equal to 0 and so loses its sign.
    if (x == 0) return n;
    char buffer[800];
    // One digit before the point and 770 after it cover the longest expansion, so nothing is
    // rounded here. With point, exponent and terminator the text needs at most 778 bytes.
    std::snprintf(buffer, sizeof buffer, "%.770e", std::fabs(x));
    const std::string_view text(buffer);
    const auto e = text.find('e');
    n.digits += text[0];
    n.digits.append(text.substr(2, e - 2));
    // The text has one digit before the point while Number has none, hence the extra 1: 250 prints
    // as 2.5e+02 and gets scale 3.
    n.scale = std::atoi(buffer + e + 1) + 1;
    n.negative = x < 0;
    Trim(n);
    return n;
}

// Keeps `pos` significant digits, a half or more rounding the magnitude up.
void Round(Number& n, int pos) {
    if (pos >= static_cast<int>(n.digits.size())) return;
    // A negative position lies at least one place left of the first digit, so the value is below a
    // tenth of the last kept unit and rounds to zero.
    if (pos < 0) {
        n.digits.clear();
        Trim(n);
        return;
    }
    const bool up = n.digits[static_cast<std::size_t>(pos)] >= '5';
    n.digits.resize(static_cast<std::size_t>(pos));
    if (up) {
        std::size_t i = n.digits.size();
        while (i > 0 && n.digits[i - 1] == '9') --i;
        // Nothing but nines, or no kept digit at all, carries into a new leading 1. With no
        // decimals, 999.5 becomes "1" with scale 4, which is 1000, and 0.5 becomes 1.
        if (i == 0) {
            n.digits = "1";
            ++n.scale;
        } else {
            n.digits.resize(i);
            ++n.digits[i - 1];
        }
    }
    Trim(n);
}

// Positions outside the stored digits read as zero. This restores trimmed trailing zeros and
// supplies the zeros after the point: 0.05 has scale -1, so its first decimal is index -1.
char DigitAt(const Number& n, int index) {
    return index >= 0 && index < static_cast<int>(n.digits.size()) ? n.digits[static_cast<std::size_t>(index)] : '0';
}

std::string Grouped(const std::string& whole) {
    std::string out;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A comma goes in when the digits still to come are a multiple of three: "1234567" gets
        // one before the 2 and one before the 5.
        if (i > 0 && (whole.size() - i) % 3 == 0) out += ',';
        out += whole[i];
    }
    return out;
}

// The magnitude with `decimals` fraction digits (already rounded there).
std::string Fixed(const Number& n, int decimals, bool grouped) {
    std::string whole;
    for (int i = 0; i < n.scale; ++i) whole += DigitAt(n, i);
    if (whole.empty()) whole = "0";
    std::string out = grouped ? Grouped(whole) : whole;
    if (decimals > 0) {
        out += '.';
        for (int k = 0; k < decimals; ++k) out += DigitAt(n, n.scale + k);
    }
    return out;
}

std::string Exponent(int exponent, char letter, int minDigits, bool plusSign) {
    std::string out(1, letter);
    if (exponent < 0) out += '-';
    else if (plusSign) out += '+';
    std::string digits = std::to_string(std::abs(exponent));
    if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
    return out + digits;
}

[[noreturn]] void BadSpecifier() { throw Platform::FormatException("Format specifier was invalid."); }

// The number comes by value, so rounding it here leaves the caller's copy alone. A precision of -1
// means that the format gave none.
std::string Standard(Number n, char kind, int precision, const Platform::Value& value) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(kind)));
    const auto sign = [&n] { return n.negative ? std::string("-") : std::string(); };
    switch (upper) {
        case 'F':
        case 'N': {
            const int p = precision < 0 ? 2 : precision;
            Round(n, n.scale + p);
            return sign() + Fixed(n, p, upper == 'N');
        }
        case 'P': {
            const int p = precision < 0 ? 2 : precision;
            // Two more places multiply by 100, so 0.256 gives "25.60 %". Zero must keep scale 0,
            // or Fixed would write "00" before the point.
            if (!n.digits.empty()) n.scale += 2;
            Round(n, n.scale + p);
            return sign() + Fixed(n, p, true) + " %";
        }
        case 'C': {
            const int p = precision < 0 ? 2 : precision;
            Round(n, n.scale + p);
            const std::string body = std::string(Currency) + Fixed(n, p, true);
            // A negative amount is wrapped in parentheses instead of getting a minus sign.
            return n.negative ? "(" + body + ")" : body;
        }
        case 'E': {
            const int p = precision < 0 ? 6 : precision;
            // One digit stands before the point, so p decimals need p + 1 digits: 12345 as "E2"
            // keeps "123" and gives "1.23E+004".
            Round(n, p + 1);
            std::string out = sign() + (n.digits.empty() ? '0' : n.digits[0]);
            if (p > 0) {
                out += '.';
                for (int k = 1; k <= p; ++k) out += DigitAt(n, k);
            }
            return out + Exponent(n.digits.empty() ? 0 : n.scale - 1, upper == kind ? 'E' : 'e', 3, true);
        }
        case 'G': {
            if (precision <= 0) return value.ToString();  // shortest round trip; all digits of an integer
            Round(n, precision);
            int position = n.scale;
            // The exponent form is used when the integer part is longer than the precision or the
            // value is below 0.0001. With "G3", 12345 gives "1.23E+04", while 0.0001 has scale -3
            // and stays "0.0001".
            const bool scientific = !n.digits.empty() && (position > precision || position < -3);
            if (scientific) position = 1;
            std::string out = sign();
            int index = 0;
            if (position > 0) {
                for (; index < position; ++index) out += DigitAt(n, index);
            } else {
                out += '0';
            }
            if (index < static_cast<int>(n.digits.size()) || position < 0) {
                out += '.';
                for (int k = position; k < 0; ++k) out += '0';
                for (; index < static_cast<int>(n.digits.size()); ++index) out += n.digits[static_cast<std::size_t>(index)];
            }
            if (scientific) out += Exponent(n.scale - 1, upper == kind ? 'E' : 'e', 2, true);
            return out;
        }
        case 'R': return value.ToString();
        case 'D': {
            if (!n.integral) BadSpecifier();
            std::string digits = n.digits.empty() ? "0" : Fixed(n, 0, false);
            // Zeros are added before the sign, so -5 as "D3" is "-005".
            if (static_cast<int>(digits.size()) < precision) digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
            return sign() + digits;
        }
        case 'X': {
            if (!n.integral) BadSpecifier();
            // The bits were sign-extended to 64, so the mask cuts them back to the value's own
            // size: a signed byte of -1 prints "FF". Eight bytes take their own branch because
            // shifting a 64-bit value by 64 is undefined.
            const std::uint64_t mask = n.width >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * n.width)) - 1;
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, upper == kind ? "%llX" : "%llx", static_cast<unsigned long long>(n.bits & mask));
            std::string digits = buffer;
            if (static_cast<int>(digits.size()) < precision) digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
            return digits;
        }
        default: BadSpecifier();
    }
}

// Where section 1 (negative) or 2 (zero) of a custom format starts; 0 when it is absent or empty.
std::size_t FindSection(std::string_view format, int section) {
    if (section == 0) return 0;
    std::size_t src = 0;
    while (src < format.size()) {
        const char ch = format[src++];
        switch (ch) {
            case '\'':
            case '"':
                // Quoted text and escaped characters are stepped over, so a semicolon inside them
                // does not end a section.
                while (src < format.size() && format[src++] != ch) {}
                break;
            case '\\':
                if (src < format.size()) ++src;
                break;
            case ';':
                if (--section != 0) break;
                // An empty section counts as absent and falls back to the first: with "0;;none", a
                // negative number uses "0" and zero uses "none".
                if (src < format.size() && format[src] != ';') return src;
                return 0;
            default: break;
        }
    }
    return 0;
}

bool IsPerMille(std::string_view format, std::size_t at) { return format.substr(at, PerMille.size()) == PerMille; }

std::string Custom(Number number, std::string_view format) {
    std::size_t section = FindSection(format, number.digits.empty() ? 2 : number.negative ? 1 : 0);
    int digitCount = 0, decimalPos = -1, firstDigit = 0, lastDigit = 0, thousandPos = -1, thousandCount = 0, scaleAdjust = 0;
    bool scientific = false, thousandSeps = false;
    // This scan measures the section before anything is written. It runs a second time only when
    // rounding leaves zero and another section handles zero: 0.01 through "0.0;-0.0;none" ends as
    // "none". The second pass has no digits left, so the loop ends there.
    while (true) {
        digitCount = 0;
        decimalPos = -1;
        // The large value means that no '0' placeholder has been seen; the subtraction after the
        // loop then yields no forced integer digits.
        firstDigit = 0x7FFFFFFF;
        lastDigit = 0;
        scientific = false;
        thousandPos = -1;
        thousandSeps = false;
        scaleAdjust = 0;
        std::size_t src = section;
        while (src < format.size() && format[src] != ';') {
            const char ch = format[src++];
            switch (ch) {
                case '#': ++digitCount; break;
                case '0':
                    if (firstDigit == 0x7FFFFFFF) firstDigit = digitCount;
                    ++digitCount;
                    lastDigit = digitCount;
                    break;
                case '.':
                    if (decimalPos < 0) decimalPos = digitCount;
                    break;
                case ',':
                    if (digitCount > 0 && decimalPos < 0) {
                        if (thousandPos >= 0) {
                            // Commas with no placeholder between them add up as one run. A comma
                            // after further placeholders shows that the earlier one stood between
                            // digits and asks for grouping.
                            if (thousandPos == digitCount) {
                                ++thousandCount;
                                break;
                            }
                            thousandSeps = true;
                        }
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%': scaleAdjust += 2; break;
                case '\'':
                case '"':
                    while (src < format.size() && format[src++] != ch) {}
                    break;
                case '\\':
                    if (src < format.size()) ++src;
                    break;
                case 'E':
                case 'e':
                    if ((src < format.size() && format[src] == '0') ||
                        (src + 1 < format.size() && (format[src] == '+' || format[src] == '-') && format[src + 1] == '0')) {
                        // The increment comes first because the current character is already known
                        // to be a sign or a zero.
                        while (++src < format.size() && format[src] == '0') {}
                        scientific = true;
                    }
                    break;
                default:
                    if (IsPerMille(format, src - 1)) {
                        scaleAdjust += 3;
                        // The sign takes several bytes and src has passed the first, so the rest
                        // are skipped as one character.
                        src += PerMille.size() - 1;
                    }
                    break;
            }
        }
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            // Commas directly before the point divide by a thousand each, and an earlier comma
            // still groups: 1234567 through "#,##0," gives "1,235".
            if (thousandPos == decimalPos) scaleAdjust -= thousandCount * 3;  // "0,," divides by a million
            else thousandSeps = true;
        }
        if (!number.digits.empty()) {
            number.scale += scaleAdjust;
            // A plain pattern keeps the integer digits plus one digit for each decimal
            // placeholder. The exponent form keeps as many digits as there are placeholders,
            // whatever the size of the number.
            Round(number, scientific ? digitCount : number.scale + digitCount - decimalPos);
            if (number.digits.empty()) {
                // Rounded to zero: the zero section, when there is one, writes it.
                const std::size_t zero = FindSection(format, 2);
                if (zero != section) {
                    section = zero;
                    continue;
                }
            }
        } else {
            number.scale = 0;
        }
        break;
    }

    // From here both bounds are distances from the point: firstDigit is how many integer places
    // must be filled, and lastDigit is zero or the negated count of forced decimals. "0.0#" gives
    // 1 and -1.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos = 0, adjust = 0;
    if (scientific) {
        digPos = decimalPos;
    } else {
        // digPos counts down through the output: 1 is the units place and 0 the first decimal.
        // adjust compares integer digits with integer placeholders: 123 through "0" gives 2 digits
        // too many, and 5 through "000" gives -2, two places to fill or leave blank.
        digPos = std::max(number.scale, decimalPos);
        adjust = number.scale - decimalPos;
    }

    // Positions (digits left of the point) after which a group separator follows, largest last.
    std::vector<int> separators;
    if (thousandSeps) {
        const int total = digPos + (adjust < 0 ? adjust : 0);
        // Forced zeros count toward grouping as well: 5 through "0,000" becomes "0,005", while
        // through "#,##0" it stays "5" with no comma.
        const int count = std::max(firstDigit, total);
        for (int group = 3; count > group; group += 3) separators.push_back(group);
    }
    const auto separate = [&](std::string& out) {
        // This runs after a digit is written but before digPos moves on, so the comma lands right
        // behind the digit that closes a group.
        if (thousandSeps && digPos > 1 && !separators.empty() && digPos == separators.back() + 1) {
            out += ',';
            separators.pop_back();
        }
    };

    const std::string& digits = number.digits;
    std::size_t cur = 0;
    bool decimalWritten = false;
    std::string out;
    std::size_t src = section;
    while (src < format.size() && format[src] != ';') {
        const char ch = format[src++];
        // The point triggers this too, so a pattern without integer placeholders still shows the
        // integer part: 12.5 through ".00" gives "12.50".
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // Digits beyond the format's integer placeholders come out at the first of them.
            while (adjust > 0) {
                out += cur < digits.size() ? digits[cur++] : '0';
                separate(out);
                --digPos;
                --adjust;
            }
        }
        switch (ch) {
            case '#':
            case '0': {
                char c = 0;
                if (adjust < 0) {
                    ++adjust;
                    // The place lies left of the first significant digit. It shows a zero only
                    // from the first forced place on, and always after the point: 0.05 gives
                    // "0.05" through "0.00" but ".05" through "#.##".
                    c = digPos <= firstDigit ? '0' : 0;
                } else {
                    // lastDigit is never above zero, so integer places still get their trimmed
                    // zeros and 1200 through "####" stays whole. Past the forced decimals an
                    // unused '#' writes nothing.
                    c = cur < digits.size() ? digits[cur++] : digPos > lastDigit ? '0' : 0;
                }
                if (c != 0) {
                    out += c;
                    separate(out);
                }
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;
                // The point appears only if a decimal follows it, so 2 through "0.##" is plain
                // "2".
                if (lastDigit < 0 || (decimalPos < digitCount && cur < digits.size())) {
                    out += '.';
                    decimalWritten = true;
                }
                break;
            case '%': out += '%'; break;
            case ',': break;
            case '\'':
            case '"':
                while (src < format.size() && format[src] != ch) out += format[src++];
                if (src < format.size()) ++src;
                break;
            case '\\':
                if (src < format.size()) out += format[src++];
                break;
            case 'E':
            case 'e': {
                // Without a valid exponent in the section, or after it has been written once, the
                // letter and the sign and zeros behind it are copied as text.
                if (!scientific) {
                    out += ch;
                    if (src < format.size() && (format[src] == '+' || format[src] == '-')) out += format[src++];
                    while (src < format.size() && format[src] == '0') out += format[src++];
                    break;
                }
                bool plusSign = false;
                int minDigits = 0;
                if (src < format.size() && format[src] == '0') ++minDigits;
                else if (src + 1 < format.size() && format[src] == '+' && format[src + 1] == '0') plusSign = true;
                else if (!(src + 1 < format.size() && format[src] == '-' && format[src + 1] == '0')) {
                    out += ch;
                    break;
                }
                while (++src < format.size() && format[src] == '0') ++minDigits;
                // Moving the point behind decimalPos digits leaves the rest of the scale as the
                // exponent: 12345 through "0.00E+00" has scale 5 and one integer placeholder, so
                // it gives "1.23E+04".
                out += Exponent(digits.empty() ? 0 : number.scale - decimalPos, ch, std::min(minDigits, 10), plusSign);
                scientific = false;
                break;
            }
            default:
                if (IsPerMille(format, src - 1)) {
                    out += PerMille;
                    src += PerMille.size() - 1;
                } else {
                    out += ch;
                }
                break;
        }
    }
    // A separate negative section writes its own marks, so -5 through "0;(0)" is "(5)". Only the
    // first section gets an automatic minus.
    if (number.negative && section == 0 && (number.scale != 0 || !out.empty())) out.insert(0, "-");
    return out;
}

// A standard format is one letter and at most a precision of digits.
bool IsStandard(std::string_view format, int& precision) {
    if (format.empty() || !std::isalpha(static_cast<unsigned char>(format[0]))) return false;
    const std::string_view rest = format.substr(1);
    if (rest.find_first_not_of("0123456789") != std::string_view::npos) return false;
    // At most nine digits remain after this check, so the conversion below fits an int.
    if (rest.size() > 9) throw Platform::FormatException("Precision specified in the format is too large.");
    precision = rest.empty() ? -1 : std::atoi(std::string(rest).c_str());
    return true;
}

}  // namespace

std::optional<std::string> NumberFormat::Format(const Platform::Value& value, std::string_view format) {
    using Platform::ValueType;
    Number number;
    int significant = 0;  // digits a custom format keeps of a floating-point value
    const auto fromSigned = [&](std::int64_t v, int width) {
        // Negating in unsigned arithmetic also works for the smallest int64, whose magnitude has
        // no signed form.
        const std::uint64_t magnitude = v < 0 ? ~static_cast<std::uint64_t>(v) + 1 : static_cast<std::uint64_t>(v);
        number = FromInteger(magnitude, v < 0, width, static_cast<std::uint64_t>(v));
    };
    const auto fromUnsigned = [&](std::uint64_t v, int width) { number = FromInteger(v, false, width, v); };
    // A returned text is final and ends the formatting. An empty result means that number is
    // filled and the format still has to be applied.
    const auto fromFloating = [&](double v, int digits) -> std::optional<std::string> {
        if (std::isnan(v)) return std::string("NaN");
        if (std::isinf(v)) return std::string(v > 0 ? "Infinity" : "-Infinity");
        // The general form needs no digit expansion of the value.
        if (format.empty()) return value.ToString();
        number = FromDouble(v);
        significant = digits;
        return std::nullopt;
    };
    switch (value.Type()) {
        case ValueType::SByte: fromSigned(value.As<std::int8_t>(), 1); break;
        case ValueType::Int16: fromSigned(value.As<std::int16_t>(), 2); break;
        case ValueType::Int32: fromSigned(value.As<std::int32_t>(), 4); break;
        case ValueType::Int64: fromSigned(value.As<std::int64_t>(), 8); break;
        case ValueType::Byte: fromUnsigned(value.As<std::uint8_t>(), 1); break;
        case ValueType::UInt16: fromUnsigned(value.As<std::uint16_t>(), 2); break;
        case ValueType::UInt32: fromUnsigned(value.As<std::uint32_t>(), 4); break;
        case ValueType::UInt64: fromUnsigned(value.As<std::uint64_t>(), 8); break;
        case ValueType::Float:
            if (auto special = fromFloating(value.As<float>(), 7)) return special;
            break;
        case ValueType::Double:
            if (auto special = fromFloating(value.As<double>(), 15)) return special;
            break;
        default: return std::nullopt;
    }
    if (format.empty()) return value.ToString();
    int precision = -1;
    if (IsStandard(format, precision)) return Standard(number, format[0], precision, value);
    // Standard formats round the exact expansion, while custom ones first drop binary noise. The
    // double nearest 2.675 lies slightly below it, so "F2" gives "2.67"; cut to 15 digits it is
    // 2.675 again, and "0.00" gives "2.68".
    if (significant > 0) Round(number, significant);
    return Custom(number, format);
}

}  // namespace Zelt::UI
