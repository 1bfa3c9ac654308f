/*
 * Turns a hexadecimal text into four colour bytes and applies them to an image as fractions from 0
 * to 1. SetColor goes through HexToColor, which strips every "#" and reads two characters per
 * channel with Pair. The text is parsed before the image is tested, so a malformed one throws even
 * when there is no image.
 */
#include "ui/framework/ImageUtility.h"

#include <cctype>

#include "platform/core/Exceptions.h"
#include "platform/ui/Image.h"

namespace Zelt::UI {

namespace {
// A hexadecimal pair at `at`, white space around it allowed.
std::uint8_t Pair(const std::string& text, std::size_t at) {
    if (at + 2 > text.size()) throw Platform::ArgumentOutOfRangeException("Index and length must refer to a location within the string.");
    std::string pair = text.substr(at, 2);
    // Trims both ends, so " 7" is read as the single digit 7.
    std::size_t b = 0, e = pair.size();
    while (b < e && std::isspace(static_cast<unsigned char>(pair[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(pair[e - 1]))) --e;
    pair = pair.substr(b, e - b);
    if (pair.empty()) throw Platform::FormatException("Could not find any recognizable digits.");
    int value = 0;
    for (char c : pair) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) throw Platform::FormatException("Could not find any recognizable digits.");
        // Moves the earlier digit up one place and adds the new one: "fF" gives 15 * 16 + 15 =
        // 255, so two digits fit the byte.
        value = value * 16 + (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10);
    }
    return static_cast<std::uint8_t>(value);
}
}  // namespace

void ImageUtility::Awake() {
    if (!image) image = GetComponent<Platform::Ui::Image>();
}

Color32 ImageUtility::HexToColor(const std::string& hex) {
    if (hex.size() < 6) return {255, 0, 255, 255};
    std::string text;
    for (char c : hex)
        if (c != '#') text += c;
    Color32 color{Pair(text, 0), Pair(text, 2), Pair(text, 4), 255};
    // Alpha is read only when exactly eight characters remain; with seven, the last is ignored and
    // alpha stays 255.
    if (text.size() == 8) color.a = Pair(text, 6);
    return color;
}

void ImageUtility::SetColor(const std::string& hex) {
    const Color32 c = HexToColor(hex);
    if (image) image->color({c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f});
}

void ImageUtility::ClearMaterial() {
    if (image) image->material("");
}

}  // namespace Zelt::UI
