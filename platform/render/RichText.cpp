/*
 * Turns tagged UTF-8 text into a flat list of characters, each carrying the style in force where
 * it stands. Parse cuts the text at '<' and '>', sends plain runs through Decode and keeps a list
 * of open tags from which the current style is rebuilt after each accepted tag. A tag it can't
 * accept goes out as plain text, so bad markup stays visible instead of failing the parse.
 * StripTags runs the same parser and encodes the characters back to UTF-8, so both agree on what
 * counts as a tag.
 */
#include "platform/render/RichText.h"

#include <cctype>
#include <charconv>

namespace Platform::Render {
namespace {

// UTF-8 to code points; a broken sequence becomes U+FFFD instead of stopping the text.
std::u32string Decode(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The high bits of the lead byte give the sequence length; 0 marks a stray continuation
        // byte or an invalid lead byte.
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // The length is checked against the end here because the loop below reads n bytes without
        // looking at it.
        if (n == 0 || i + n > s.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte: C3 A9 gives 3, then 3 << 6 | 0x29 =
        // U+00E9.
        char32_t cp = n == 1 ? c : c & (0xFF >> (n + 1));
        bool ok = true;
        for (int k = 1; k < n; ++k) {
            const unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d >> 6) != 2) ok = false;
            cp = (cp << 6) | (d & 0x3F);
        }
        out.push_back(ok ? cp : U'\uFFFD');
        // After a broken sequence only one byte is skipped, so a good character right behind it
        // survives: C3 41 gives U+FFFD and then 'A'.
        i += ok ? n : 1;
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Strips one pair of matching quotes; a lone or mismatched quote stays in the value and makes the
// colour or size parse fail.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

struct Style {
    bool bold = false;
    std::optional<Color> color;
    float size = 0;
};

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view text) {
    static const std::pair<const char*, Color> kNamed[] = {
        {"red", {1, 0, 0, 1}},       {"green", {0, 1, 0, 1}},      {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},     {"black", {0, 0, 0, 1}},      {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.5f, 0, 1}}, {"purple", {0.63f, 0.13f, 0.94f, 1}},
    };
    text = Unquote(text);
    if (text.empty()) return std::nullopt;
    if (text.front() != '#') {
        const std::string l = Lower(text);
        for (const auto& [name, c] : kNamed)
            if (l == name) return c;
        return std::nullopt;
    }
    const std::string_view hex = text.substr(1);
    // Every digit is checked first, since the helpers below use HexDigit's result as it comes and
    // a -1 would distort the colour.
    for (char c : hex)
        if (HexDigit(c) < 0) return std::nullopt;
    auto pair = [&](size_t i) { return float(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])) / 255.f; };
    // A short digit stands for itself doubled: 8 * 17 = 136 = 0x88, and F gives 255.
    auto single = [&](size_t i) { return float(HexDigit(hex[i]) * 17) / 255.f; };
    switch (hex.size()) {
        case 3: return Color{single(0), single(1), single(2), 1.f};
        case 4: return Color{single(0), single(1), single(2), single(3)};
        case 6: return Color{pair(0), pair(2), pair(4), 1.f};
        case 8: return Color{pair(0), pair(2), pair(4), pair(6)};
        default: return std::nullopt;
    }
}

std::vector<RichChar> RichText::Parse(std::string_view text, float baseSize, bool rich) {
    std::vector<RichChar> out;
    // Open tags in order; the style is their fold over the base, so closing a tag out of order
    // drops only that tag's effect.
    struct Open {
        std::string kind;
        std::optional<Color> color;
        float size = 0;
        bool percent = false;
    };
    std::vector<Open> open;
    Style style{false, std::nullopt, baseSize};
    // Percent sizes scale the size built up so far, so they nest: with base 20, <size=200%> gives
    // 40 and a <size=50%> inside it gives 20 again. An absolute size replaces whatever the outer
    // tags gave.
    auto restyle = [&] {
        style = Style{false, std::nullopt, baseSize};
        for (const Open& o : open) {
            if (o.kind == "b") style.bold = true;
            if (o.kind == "color") style.color = o.color;
            if (o.kind == "size") style.size = o.percent ? style.size * o.size / 100.f : o.size;
        }
    };
    auto literal = [&](std::string_view s) {
        for (char32_t cp : Decode(s)) out.push_back(RichChar{cp, {}, style.bold, style.color, style.size});
    };
    if (!rich) {
        literal(text);
        return out;
    }
    size_t i = 0;
    while (i < text.size()) {
        const size_t lt = text.find('<', i);
        if (lt == std::string_view::npos) {
            literal(text.substr(i));
            break;
        }
        literal(text.substr(i, lt - i));
        const size_t gt = text.find('>', lt + 1);
        if (gt == std::string_view::npos) {
            literal(text.substr(lt));
            break;
        }
        const std::string_view tag = text.substr(lt + 1, gt - lt - 1);
        // Tags match in either letter case. Lower keeps the length, so offsets found in the
        // lowered copy also fit the original, from which sprite names are cut with their case
        // intact.
        const std::string lower = Lower(tag);
        bool handled = true;
        if (lower == "b") {
            open.push_back({"b", std::nullopt, 0, false});
        } else if (lower.starts_with("color=")) {
            if (auto c = ParseColor(tag.substr(6)))
                open.push_back({"color", c, 0, false});
            else
                handled = false;
        } else if (lower.starts_with("size=")) {
            std::string_view v = Unquote(tag.substr(5));
            const bool percent = !v.empty() && v.back() == '%';
            if (percent) v.remove_suffix(1);
            float n = 0;
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            // The number must use up the whole value and be above 0, so <size=12px> stays literal.
            if (ec == std::errc() && p == v.data() + v.size() && n > 0)
                open.push_back({"size", std::nullopt, n, percent});
            else
                handled = false;
        } else if (lower.starts_with("sprite ") || lower.starts_with("sprite=")) {
            const size_t at = lower.find("name=");
            std::string_view v;
            if (at != std::string::npos) {
                v = tag.substr(at + 5);
                // A quoted name may hold spaces, while an unquoted one ends at the first space.
                // Without its closing quote the name comes out empty and the tag stays literal.
                if (!v.empty() && (v.front() == '"' || v.front() == '\'')) {
                    const size_t end = v.find(v.front(), 1);
                    v = end == std::string_view::npos ? std::string_view{} : v.substr(1, end - 1);
                } else {
                    v = v.substr(0, v.find(' '));
                }
            }
            if (!v.empty())
                out.push_back(RichChar{0, std::string(v), style.bold, style.color, style.size});
            else
                handled = false;
        } else if (lower == "/b" || lower == "/color" || lower == "/size") {
            const std::string kind = lower.substr(1);
            // Close the latest tag of this kind; a stray closer is dropped.
            for (size_t k = open.size(); k-- > 0;) {
                if (open[k].kind == kind) {
                    open.erase(open.begin() + long(k));
                    break;
                }
            }
        } else {
            handled = false;
        }
        // The text before the tag already went out with the old style, so the new one reaches only
        // what follows.
        if (handled)
            restyle();
        else
            literal(text.substr(lt, gt - lt + 1));
        i = gt + 1;
    }
    return out;
}

// The base size given to Parse has no effect here, as only the code points are read. Tags that
// Parse left literal stay in the result.
std::string RichText::StripTags(std::string_view text) {
    std::string out;
    for (const RichChar& c : Parse(text, 1.f, true)) {
        if (c.codepoint == 0) continue;
        char32_t cp = c.codepoint;
        if (cp < 0x80) {
            out.push_back(char(cp));
        } else if (cp < 0x800) {
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            // U+20AC, for example, becomes E2 82 AC: the top 4 bits, then two groups of 6.
            out.push_back(char(0xE0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

}  // namespace Platform::Render
