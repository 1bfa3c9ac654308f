/*
 * Converts colours to and from hexadecimal text, and turns the platform's network state into a
 * short label.
 */
#include "framework/utils/ColorUtils.h"

#include "platform/core/Exceptions.h"
#include "platform/net/Reachability.h"

namespace Zelt::Framework::Utils {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
// Reads two digits starting at a 0-based position: "1F" gives 1 * 16 + 15 = 31. The caller
// guarantees that at + 1 is inside the text. The error counts characters from 1, so at = 2 is
// reported as 3-4.
int HexByte(std::string_view text, std::size_t at) {
    const int hi = HexDigit(text[at]), lo = HexDigit(text[at + 1]);
    if (hi < 0 || lo < 0)
        throw Platform::FormatException("'" + std::string(text) + "' is not a hexadecimal colour (characters " +
                                        std::to_string(at + 1) + "-" + std::to_string(at + 2) + ")");
    return hi * 16 + lo;
}
}  // namespace

std::string ColorUtils::ColorToHex(Color32 color) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (std::uint8_t v : {color.r, color.g, color.b, color.a}) {
        // High half first, and small values keep their leading zero: 10 becomes "0A".
        out += digits[v >> 4];
        out += digits[v & 15];
    }
    return out;
}

Platform::Color ColorUtils::HexToColor(std::string_view hex) {
    if (hex.size() < 6)
        throw Platform::ArgumentOutOfRangeException("'" + std::string(hex) + "' is shorter than six hexadecimal digits");
    const int r = HexByte(hex, 0), g = HexByte(hex, 2), b = HexByte(hex, 4);
    // With seven or nine characters, those after the sixth are neither read nor checked. "FF8000"
    // gives 255, 128, 0 and alpha 255, which scale to 1, about 0.5, 0 and 1.
    const int a = hex.size() == 8 ? HexByte(hex, 6) : 255;
    return Platform::Color(r / 255.f, g / 255.f, b / 255.f, a / 255.f);
}

// Takes a plain int so that values outside the enumeration can be labelled too; they reach the
// default.
std::string ConnectivityUtils::Label(int reachability) {
    switch (reachability) {
        case static_cast<int>(Platform::Net::NetworkReachability::NotReachable): return "Offline";
        case static_cast<int>(Platform::Net::NetworkReachability::ReachableViaCarrierDataNetwork): return "Network";
        case static_cast<int>(Platform::Net::NetworkReachability::ReachableViaLocalAreaNetwork): return "Wifi";
        default: return "unknown";
    }
}

std::string ConnectivityUtils::GetConnectivity() {
    return Label(static_cast<int>(Platform::Net::Reachability::Current()));
}

}  // namespace Zelt::Framework::Utils
