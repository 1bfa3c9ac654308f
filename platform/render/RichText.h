// The rich-text subset of text components: <b>, <color=#RRGGBB[AA]> or a colour name, <size=N>
// (absolute) or <size=N%>, and inline sprites <sprite name="X"> (X a sprite of the text's sprite
// atlas, or an "Atlas#Sprite" reference). Unknown or malformed tags stay as literal text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace Platform::Render {

struct RichChar {
    char32_t codepoint = 0;   // 0 for an inline sprite
    std::string sprite;       // inline sprite name, when codepoint is 0
    bool bold = false;
    std::optional<Color> color;  // from a colour tag; otherwise the component's colour
    float size = 0;           // absolute size of the character
};

struct RichText {
    // The characters of `text` at the base size; with rich off, every character is literal.
    static std::vector<RichChar> Parse(std::string_view text, float baseSize, bool rich);
    // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name (red, green, blue, white, black,
    // yellow, orange, purple); nullopt when it is none of them.
    static std::optional<Color> ParseColor(std::string_view text);
    // The text without its tags (sprites become nothing).
    static std::string StripTags(std::string_view text);
};

}  // namespace Platform::Render
