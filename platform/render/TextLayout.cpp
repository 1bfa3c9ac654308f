/*
 * Places the characters of a text inside a rectangle, with y up. The parsed characters are first
 * measured into one Placed entry each, then split into lines, then the lines are measured, and
 * last each entry gets its rectangle from the alignment and the line's baseline. The entries, the
 * line ranges and the resulting glyphs share the same indexes, so no step may drop a character,
 * not even a line break.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Font.h"
#include "platform/render/RichText.h"

namespace Platform::Render {
namespace {

// One measured character. `ch` points into the parsed list, which must stay unchanged while these
// are in use.
struct Placed {
    const RichChar* ch;
    float advance;     // units
    float width, height;
    std::shared_ptr<Texture> texture;
    float ascent;      // units, of this character's font size
    float lineHeight;  // units
    bool sprite;
};

}  // namespace

TextLayoutResult LayoutText(std::string_view text, const TextSettings& s, const Rect& rect) {
    TextLayoutResult result;
    const auto chars = RichText::Parse(text, s.fontSize, s.richText);
    // Sizes are divided by this below, so a zero or negative setting falls back to 1.
    const float ppu = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 1.f;
    auto resolve = s.spriteResolver ? s.spriteResolver
                                    : [](const std::string& n) { return Sprite::FromReference(n); };

    std::vector<Placed> placed;
    placed.reserve(chars.size());
    for (const RichChar& c : chars) {
        // Fonts are measured in whole pixels, at least 1, and the results divided back into units:
        // size 14 at 1.5 pixels per unit asks for 21 px, and an advance of 9 px becomes 6 units.
        const int px = std::max(1, int(std::lround(c.size * ppu)));
        const bool bold = s.bold || c.bold;
        Placed p{&c, 0, 0, 0, nullptr, Font::Ascent(s.font, bold, px) / ppu, Font::LineHeight(s.font, bold, px) / ppu,
                 false};
        if (c.codepoint == 0) {
            // An inline sprite is one character, as tall as the font size, keeping its aspect.
            p.sprite = true;
            if (auto sp = resolve(c.sprite)) {
                const Rect r = sp->rect();
                const float h = c.size;
                const float w = r.height > 0 ? h * r.width / r.height : h;
                p.width = w;
                p.height = h;
                p.advance = w;
                p.texture = sp->texture();
            } else {
                // An unresolved sprite takes no room but keeps its entry, so later indexes don't
                // shift.
                p.advance = 0;
            }
        } else if (c.codepoint != U'\n') {
            const GlyphInfo& g = Font::Glyph(s.font, bold, px, c.codepoint);
            p.advance = g.advance / ppu;
            p.width = g.width / ppu;
            p.height = g.height / ppu;
            p.texture = g.texture;
        }
        placed.push_back(std::move(p));
    }

    // Lines: breaks at '\n', and (with wrap) before a word that would cross the width.
    std::vector<std::pair<size_t, size_t>> lines;  // [begin, end) into placed
    size_t begin = 0;
    float width = 0;
    size_t lastSpace = std::string::npos;
    for (size_t i = 0; i < placed.size(); ++i) {
        const char32_t cp = placed[i].ch->codepoint;
        if (cp == U'\n') {
            // The line break belongs to the line it ends.
            lines.push_back({begin, i + 1});
            begin = i + 1;
            width = 0;
            lastSpace = std::string::npos;
            continue;
        }
        width += placed[i].advance;
        if (cp == U' ') lastSpace = i;
        // Spaces never cause a break themselves, and a word with no space before it on its line
        // runs past the width. With width 10 and advances of 2, "ab cdef" reaches 12 at 'e', so
        // the line ends after the space and the next starts with "cde", already 6 wide.
        if (s.wrap && rect.width > 0 && width > rect.width + 1e-3f && cp != U' ' && lastSpace != std::string::npos &&
            lastSpace >= begin) {
            lines.push_back({begin, lastSpace + 1});
            begin = lastSpace + 1;
            width = 0;
            for (size_t k = begin; k <= i; ++k) width += placed[k].advance;
            lastSpace = std::string::npos;
        }
    }
    // The last line is added even when it has no characters, so empty text counts as one line and
    // a final '\n' opens another.
    lines.push_back({begin, placed.size()});

    // Line metrics and extents.
    struct LineInfo {
        float width = 0, ascent = 0, height = 0;
    };
    std::vector<LineInfo> info(lines.size());
    const float baseAscent = Font::Ascent(s.font, s.bold, std::max(1, int(std::lround(s.fontSize * ppu)))) / ppu;
    const float baseLine = Font::LineHeight(s.font, s.bold, std::max(1, int(std::lround(s.fontSize * ppu)))) / ppu;
    float total = 0, widest = 0;
    for (size_t l = 0; l < lines.size(); ++l) {
        LineInfo& li = info[l];
        for (size_t i = lines[l].first; i < lines[l].second; ++i) {
            const Placed& p = placed[i];
            if (p.ch->codepoint == U'\n') continue;
            li.ascent = std::max(li.ascent, p.ascent);
            li.height = std::max(li.height, p.lineHeight);
        }
        // Trailing spaces do not count for alignment.
        size_t end = lines[l].second;
        while (end > lines[l].first && (placed[end - 1].ch->codepoint == U' ' || placed[end - 1].ch->codepoint == U'\n'))
            --end;
        for (size_t i = lines[l].first; i < end; ++i) li.width += placed[i].advance;
        // A line without visible or space characters takes the base font's metrics, so blank lines
        // keep their height.
        if (li.height == 0) {
            li.ascent = baseAscent;
            li.height = baseLine;
        }
        // Line spacing applies between lines, not after the last: two lines of height 20 at
        // spacing 1.5 give 30 + 20 = 50.
        total += li.height * (l + 1 < lines.size() ? s.lineSpacing : 1.f);
        widest = std::max(widest, li.width);
    }
    result.preferredSize = {widest, total};
    result.lineCount = int(lines.size());

    // The alignment counts through rows of three, from the top left: 5 gives column 2 and row 1,
    // which is right and vertically centred.
    const int col = int(s.alignment) % 3, row = int(s.alignment) / 3;
    float top = rect.y + rect.height;
    if (row == 1) top = rect.y + rect.height / 2 + total / 2;
    // The block's total height above the lower edge puts the bottom of the last line exactly on
    // that edge.
    if (row == 2) top = rect.y + total;

    result.glyphs.resize(placed.size());
    float lineTop = top;
    for (size_t l = 0; l < lines.size(); ++l) {
        const LineInfo& li = info[l];
        float x = rect.x;
        if (col == 1) x = rect.x + (rect.width - li.width) / 2;
        if (col == 2) x = rect.x + rect.width - li.width;
        const float baseline = lineTop - li.ascent;
        for (size_t i = lines[l].first; i < lines[l].second; ++i) {
            const Placed& p = placed[i];
            LayoutGlyph& g = result.glyphs[i];
            // This counts parsed characters, with a sprite as one, and not bytes of the source
            // text.
            g.charIndex = int(i);
            g.color = p.ch->color ? *p.ch->color : s.color;
            g.isSprite = p.sprite;
            g.texture = p.texture;
            if (p.sprite) {
                // Sprites sit on the baseline, like a capital letter, and are not tinted.
                g.rect = Rect{x, baseline - p.height * 0.2f, p.width, p.height};
                // Only a colour tag tints a sprite; otherwise it stays white and takes just the
                // text's alpha, so it fades along with the text.
                g.color = p.ch->color ? *p.ch->color : Color{1, 1, 1, s.color.a};
            } else {
                // The glyph surface spans the font's whole height, from its ascent down.
                g.rect = Rect{x, baseline + p.ascent - p.height, p.width, p.height};
            }
            x += p.advance;
        }
        lineTop -= li.height * s.lineSpacing;
    }
    result.characterCount = int(placed.size());
    return result;
}

}  // namespace Platform::Render
