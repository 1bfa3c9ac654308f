// Colour codes (six hexadecimal digits, no "#") for the coloured log operations.
#pragma once

namespace Zelt::Framework::Utils {

// Supplies named colours as plain C strings, which convert straight to the DbgColor argument of
// the coloured log calls. StringLoggingExtensions::Colored writes the "#" itself, so RED ends up
// as "<color=#FF0000>"; a code stored with its own "#" would give two. Each pair of digits is red,
// green and blue in that order. The value decides what is shown, not the name: GREEN is 00CD00,
// darker than full 00FF00.
struct LogColor {
    static constexpr const char* WHITE = "FFFFFF";
    static constexpr const char* RED = "FF0000";
    static constexpr const char* CRIMSON = "DC143C";
    static constexpr const char* MAROON = "800000";
    static constexpr const char* DARK_ORANGE = "FF8C00";
    static constexpr const char* ORANGE = "FFA500";
    static constexpr const char* YELLOW = "FFFF00";
    static constexpr const char* GOLD = "FFD700";
    static constexpr const char* GREEN = "00CD00";
    static constexpr const char* LIME = "FFFF00";  // the same value as YELLOW, as shipped
    static constexpr const char* CYAN = "00FFFF";
    static constexpr const char* TEAL = "008080";
    static constexpr const char* DEEP_SKY_BLUE = "00BFFF";
    static constexpr const char* BLUE = "0000FF";
    static constexpr const char* MAGENTA = "FF00FF";
    static constexpr const char* PINK = "FFC0CB";
    static constexpr const char* PURPLE = "800080";
    static constexpr const char* DEEP_PINK = "FF1493";
    static constexpr const char* SILVER = "C0C0C0";
    static constexpr const char* BLACK = "000000";
    static constexpr const char* TURQUOISE = "40E0D0";
    static constexpr const char* SKOBELOFF = "007474";
    static constexpr const char* AMARANTH = "E52B50";
    static constexpr const char* SHELL_PINK = "FF7F00";
};

}  // namespace Zelt::Framework::Utils
