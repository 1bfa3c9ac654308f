#include "platform/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <climits>
#include <filesystem>
#include <optional>
#include <map>
#include <tuple>
#include <vector>
#include <algorithm>
#include <cstdint>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace Platform::Render {
namespace {

using SizeKey = std::tuple<std::string, bool, int>;

struct SizeEntry {
    TTF_Font* font = nullptr;  // null when the file is missing (the fallback is used)
    std::map<char32_t, GlyphInfo> glyphs;
    std::uint64_t lastUse = 0;  // the trim round it was last used in
};

struct Cache {
    std::map<SizeKey, SizeEntry> sizes;
    // Each font file's bytes, read once: every size opens from memory, so that opening another
    // size and loading a glyph read no file. Fonts opened from them read them as long as they are
    // open, so they go only with the fonts (ClearCache).
    std::map<std::string, std::string> files;
    int filesRead = 0;
    std::map<std::pair<std::string, bool>, bool> reportedMissing;
    std::uint64_t round = 1;
};

Cache& C() {
    static Cache c;
    return c;
}

SizeEntry& Entry(const std::string& name, bool bold, int pixelSize) {
    auto& c = C();
    SizeEntry& e = c.sizes[SizeKey(name, bold, pixelSize)];
    e.lastUse = c.round;
    return e;
}

// `file` at a pixel size, from its bytes in memory; null when it cannot be read or opened.
TTF_Font* Open(const std::string& file, int pixelSize) {
    auto& c = C();
    auto it = c.files.find(file);
    if (it == c.files.end()) {
        std::optional<std::string> bytes = Resources::ReadFile(file);
        if (!bytes || bytes->empty() || bytes->size() > size_t(INT_MAX)) return nullptr;
        ++c.filesRead;
        it = c.files.emplace(file, std::move(*bytes)).first;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(it->second.data(), int(it->second.size()));
    // The font closes the stream when it closes.
    return rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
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
    auto& c = C();
    if (auto it = c.sizes.find(SizeKey(name, bold, pixelSize)); it != c.sizes.end() && it->second.font) {
        it->second.lastUse = c.round;
        return it->second.font;
    }
    const std::string file = FilePath(name, bold);
    TTF_Font* font = file.empty() ? nullptr : Open(file, pixelSize);
    if (!font) {
        auto& reported = c.reportedMissing[{name, bold}];
        if (!reported) Log::Error("Font not found: " + name + (bold ? " (bold)" : "") + (file.empty() ? "" : " at " + file));
        reported = true;
        if (name != "Default") return Get("Default", bold, pixelSize);
        return nullptr;
    }
    Entry(name, bold, pixelSize).font = font;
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
    pixelSize = std::max(1, pixelSize);
    // A cached glyph needs no font: one size look-up, which also marks the size as in use.
    auto& glyphs = Entry(name, bold, pixelSize).glyphs;
    if (auto it = glyphs.find(codepoint); it != glyphs.end()) return it->second;
    TTF_Font* f = Get(name, bold, pixelSize);
    GlyphInfo info;
    if (f) {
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
    return glyphs.emplace(codepoint, std::move(info)).first->second;
}

void Font::ClearCache() {
    auto& c = C();
    for (auto& [k, e] : c.sizes)
        if (e.font) TTF_CloseFont(e.font);
    c.sizes.clear();
    c.files.clear();
}

void Font::Trim(int maxSizes, int keepRounds) {
    auto& c = C();
    const std::uint64_t now = c.round++;
    if (int(c.sizes.size()) <= maxSizes) return;
    std::vector<std::pair<std::uint64_t, SizeKey>> old;
    for (const auto& [k, e] : c.sizes)
        if (e.lastUse + std::uint64_t(std::max(1, keepRounds)) <= now) old.emplace_back(e.lastUse, k);
    std::sort(old.begin(), old.end());
    for (size_t i = 0; i < old.size() && int(c.sizes.size()) > maxSizes; ++i) {
        auto it = c.sizes.find(old[i].second);
        if (it->second.font) TTF_CloseFont(it->second.font);
        c.sizes.erase(it);
    }
}

int Font::cachedSizes() { return int(C().sizes.size()); }
int Font::filesRead() { return C().filesRead; }

int Font::cachedGlyphs() {
    int n = 0;
    for (const auto& [k, e] : C().sizes) n += int(e.glyphs.size());
    return n;
}

}  // namespace Platform::Render
