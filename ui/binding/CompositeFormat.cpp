#include "ui/binding/CompositeFormat.h"

#include <cstdlib>

#include "platform/core/Exceptions.h"
#include "ui/binding/NumberFormat.h"

namespace Zelt::UI {

namespace {

constexpr long long WidthLimit = 1'000'000;

// Characters of a UTF-8 text: every byte that does not continue a sequence starts one.
std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

}  // namespace

std::string CompositeFormat::FormatValue(const Platform::Value& value, std::string_view spec) {
    if (auto number = NumberFormat::Format(value, spec)) return *number;
    // Values that are not numbers take no format, as text and flags do not.
    return value.IsNull() ? std::string() : value.ToString();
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
        // A huge index or width is a format error, not an overflow or a giant padding.
        if (indexText.find_first_of("0123456789") == std::string::npos || indexText.size() > 12) bad();
        const std::size_t index = std::stoul(indexText);
        if (index >= values.size())
            throw Platform::FormatException("Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
        int alignment = 0;
        if (comma != std::string_view::npos) {
            const std::string a(head.substr(comma + 1));
            if (a.find_first_not_of("-0123456789 ") != std::string::npos || a.find_first_of("0123456789") == std::string::npos) bad();
            if (a.size() > 12) bad();
            const long long parsed = std::stoll(a);
            if (parsed <= -WidthLimit || parsed >= WidthLimit) bad();
            alignment = static_cast<int>(parsed);
        }
        std::string text = FormatValue(values[index], spec);
        // The width counts characters, not the bytes of their UTF-8 form ("¤" and "‰" are one each).
        const std::size_t width = static_cast<std::size_t>(std::abs(alignment));
        const std::size_t length = CharacterCount(text);
        if (length < width) {
            const std::string pad(width - length, ' ');
            text = alignment > 0 ? pad + text : text + pad;
        }
        out += text;
    }
    return out;
}

}  // namespace Zelt::UI
