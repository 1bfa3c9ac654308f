// Colour <-> hexadecimal text ("RRGGBB" or "RRGGBBAA", no "#").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace Zelt::Framework::Utils {

// A colour of four 8-bit channels.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

struct ColorUtils {
    // Eight upper-case digits, red, green, blue, alpha.
    static std::string ColorToHex(Color32 color);
    // Red, green and blue from characters 1-6; alpha from 7-8 only when the text is exactly 8
    // long, else 1. Shorter than 6: ArgumentOutOfRangeException; not six hex digits first (a
    // leading "#", say): FormatException.
    static Platform::Color HexToColor(std::string_view hex);
};

struct ConnectivityUtils {
    // "Offline", "Network" (carrier data), "Wifi" (local area network), or "unknown".
    static std::string GetConnectivity();
    static std::string Label(int reachability);
};

}  // namespace Zelt::Framework::Utils
