// Lays out rich text into glyph quads inside a rectangle: line breaks, word wrap, alignment,
// inline sprites. Shared by the UI text component and the world text renderer.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace Platform::Render {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

struct TextSettings {
    std::string font = "Default";
    float fontSize = 36;  // units of the rectangle
    bool bold = false;
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;           // break lines at spaces to fit the width
    float lineSpacing = 1;      // multiple of the line height
    float pixelsPerUnit = 1;    // glyphs are rasterised at fontSize x this many pixels
    Color color{1, 1, 1, 1};    // of characters without a colour tag
    // Inline sprites by name; the default looks the name up as an "Atlas#Sprite" reference.
    std::function<std::shared_ptr<Sprite>(const std::string&)> spriteResolver;
};

struct LayoutGlyph {
    int charIndex = 0;                 // index among the characters, tags removed
    std::shared_ptr<Texture> texture;  // null for blanks (spaces, line breaks)
    Rect textureRect{0, 0, 1, 1};      // normalised uv, v up
    Rect rect;                         // in units, y up, relative to the rectangle's origin
    Color color;
    bool isSprite = false;
};

struct TextLayoutResult {
    std::vector<LayoutGlyph> glyphs;  // one per character, in order
    int characterCount = 0;
    float2 preferredSize;             // unwrapped extent of the text
    int lineCount = 0;
};

// `rect` is the area in units (x, y its lower left corner).
TextLayoutResult LayoutText(std::string_view text, const TextSettings& settings, const Rect& rect);

}  // namespace Platform::Render
