// Fonts by name through SDL_ttf. "Default" and "Default-Bold" are "Fonts/<name>.ttf" under the
// resources when present, else the system's DejaVu Sans (regular and bold).
#pragma once

#include <memory>
#include <string>

#include "platform/render/Texture.h"

typedef struct _TTF_Font TTF_Font;

namespace Platform::Render {

struct GlyphInfo {
    std::shared_ptr<Texture> texture;  // white glyph on transparent; null for blanks
    float advance = 0;                 // pixels
    float width = 0, height = 0;       // of the texture
};

class Font {
public:
    // The font at a pixel size (rounded, at least 1); null with an error line when the file is
    // missing.
    static TTF_Font* Get(const std::string& name, bool bold, int pixelSize);
    static std::string FilePath(const std::string& name, bool bold);
    // Line metrics at a pixel size.
    static float Ascent(const std::string& name, bool bold, int pixelSize);
    static float LineHeight(const std::string& name, bool bold, int pixelSize);
    // A glyph, rendered once and cached with its size. The reference holds until the next Trim.
    static const GlyphInfo& Glyph(const std::string& name, bool bold, int pixelSize, char32_t codepoint);
    static void ClearCache();

    // Fonts and glyphs are cached per pixel size, and text that scales with the screen passes
    // through a new size at every window size. Trim (the renderer calls it between frames) keeps
    // the sizes used since the last `keepRounds` trims, and of the older ones only the most
    // recently used, up to `maxSizes` in all.
    static void Trim(int maxSizes = 24, int keepRounds = 2);
    static int cachedSizes();
    static int cachedGlyphs();
    // Font files read so far (once each until ClearCache).
    static int filesRead();
};

}  // namespace Platform::Render
