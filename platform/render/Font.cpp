#include "platform/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <tuple>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace Platform::Render {
namespace {

struct Cache {
    std::map<std::tuple<std::string, bool, int>, TTF_Font*> fonts;
    std::map<std::tuple<std::string, bool, int, char32_t>, GlyphInfo> glyphs;
    std::map<std::pair<std::string, bool>, bool> reportedMissing;
};

Cache& C() {
    static Cache c;
    return c;
}

bool EnsureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        Log::Error(std::string("Could not start the font library: ") + TTF_GetError());
        return false;
    }
    return true;
}

}  // namespace

std::string Font::FilePath(const std::string& name, bool bold) {
    const std::string asset = bold ? name + "-Bold" : name;
    if (auto p = Resources::Resolve("Fonts/" + asset, {".ttf", ".otf"})) return p->string();
    if (name == "Default") {
        return bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                    : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    }
    // Fixed-width text (the developer console's log and input line).
    if (name == "Mono") {
        return bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf"
                    : "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    }
    return {};
}

TTF_Font* Font::Get(const std::string& name, bool bold, int pixelSize) {
    if (!EnsureTtf()) return nullptr;
    pixelSize = std::max(1, pixelSize);
    auto key = std::make_tuple(name, bold, pixelSize);
    auto& c = C();
    if (auto it = c.fonts.find(key); it != c.fonts.end()) return it->second;
    const std::string file = FilePath(name, bold);
    TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) {
        auto& reported = c.reportedMissing[{name, bold}];
        if (!reported) Log::Error("Font not found: " + name + (bold ? " (bold)" : "") + (file.empty() ? "" : " at " + file));
        reported = true;
        if (name != "Default") return Get("Default", bold, pixelSize);
        return nullptr;
    }
    c.fonts[key] = font;
    return font;
}

float Font::Ascent(const std::string& name, bool bold, int pixelSize) {
    TTF_Font* f = Get(name, bold, pixelSize);
    return f ? float(TTF_FontAscent(f)) : float(pixelSize);
}

float Font::LineHeight(const std::string& name, bool bold, int pixelSize) {
    TTF_Font* f = Get(name, bold, pixelSize);
    return f ? float(TTF_FontLineSkip(f)) : float(pixelSize);
}

const GlyphInfo& Font::Glyph(const std::string& name, bool bold, int pixelSize, char32_t codepoint) {
    auto& c = C();
    auto key = std::make_tuple(name, bold, pixelSize, codepoint);
    if (auto it = c.glyphs.find(key); it != c.glyphs.end()) return it->second;
    GlyphInfo info;
    if (TTF_Font* f = Get(name, bold, pixelSize)) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(f, Uint32(codepoint), &minx, &maxx, &miny, &maxy, &advance) == 0)
            info.advance = float(advance);
        if (codepoint > U' ') {
            SDL_Surface* s = TTF_RenderGlyph32_Blended(f, Uint32(codepoint), SDL_Color{255, 255, 255, 255});
            if (s) {
                info.width = float(s->w);
                info.height = float(s->h);
                info.texture = std::make_shared<Texture>(s);
            }
        }
    }
    return c.glyphs.emplace(key, std::move(info)).first->second;
}

void Font::ClearCache() {
    auto& c = C();
    c.glyphs.clear();
    for (auto& [k, f] : c.fonts) TTF_CloseFont(f);
    c.fonts.clear();
}

}  // namespace Platform::Render
