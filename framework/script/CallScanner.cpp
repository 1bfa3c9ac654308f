#include "framework/script/CallScanner.h"

#include <cstdint>

namespace Zelt::Framework::Utils::ZeltScript {

namespace {

// Decodes one UTF-8 sequence; returns its length, or 0 when malformed (treated as a non-word byte).
std::size_t DecodeUtf8(std::string_view s, std::size_t pos, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    std::size_t len;
    if (b0 < 0x80) { cp = b0; return 1; }
    if ((b0 & 0xE0) == 0xC0) { len = 2; cp = b0 & 0x1F; }
    else if ((b0 & 0xF0) == 0xE0) { len = 3; cp = b0 & 0x0F; }
    else if ((b0 & 0xF8) == 0xF0) { len = 4; cp = b0 & 0x07; }
    else return 0;
    if (pos + len > s.size()) return 0;
    for (std::size_t i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    return len;
}

// Letters, marks, digits and connector punctuation. Outside ASCII this is an approximation without
// the full Unicode tables: Latin-1 letters, and every code point above U+00FF except the space,
// punctuation and symbol blocks.
bool IsWordCodePoint(char32_t c) {
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (c <= 0xFF) return c == 0xAA || c == 0xB5 || c == 0xBA || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
    if (c >= 0x2000 && c <= 0x2BFF) return c == 0x203F || c == 0x2040 || c == 0x2054;  // punctuation, symbols
    if (c >= 0x3000 && c <= 0x303F) return false;                                      // CJK punctuation
    if (c >= 0xFE30 && c <= 0xFE4F) return c == 0xFE33 || c == 0xFE34 || c >= 0xFE4D;
    if (c >= 0xFF00 && c <= 0xFF0F) return false;
    if (c == 0xFF3F) return true;
    if (c >= 0xD800 && c <= 0xDFFF) return false;
    return c < 0x1F000;  // emoji and other symbol planes are not word characters
}

}  // namespace

CallScanner::CallScanner(std::string_view text) : text_(text), close_(text.size() + 1, npos) {
    // depth[p] = opens minus closes before p. A scan from p ends at the first ')' that takes the
    // depth below depth[p]; walking backwards we keep, per level, the nearest such ')'.
    const std::size_t n = text.size();
    std::vector<std::int64_t> depth(n + 1, 0);
    for (std::size_t i = 0; i < n; ++i)
        depth[i + 1] = depth[i] + (text[i] == '(' ? 1 : text[i] == ')' ? -1 : 0);
    // Levels run from -n to n; offset by n.
    std::vector<std::size_t> nearestDropTo(2 * n + 2, npos);
    for (std::size_t p = n + 1; p-- > 0;) {
        if (p < n && text[p] == ')') nearestDropTo[static_cast<std::size_t>(depth[p + 1] + static_cast<std::int64_t>(n))] = p;
        const std::int64_t target = depth[p] - 1 + static_cast<std::int64_t>(n);
        close_[p] = target >= 0 ? nearestDropTo[static_cast<std::size_t>(target)] : npos;
    }
}

std::size_t CallScanner::WordLength(std::size_t pos) const {
    std::size_t at = pos;
    while (at < text_.size()) {
        char32_t cp = 0;
        const std::size_t len = DecodeUtf8(text_, at, cp);
        if (len == 0 || !IsWordCodePoint(cp)) break;
        at += len;
    }
    return at - pos;
}

std::optional<CallMatch> CallScanner::Find(std::size_t from) const {
    for (std::size_t i = from; i < text_.size(); ++i) {
        if (text_[i] != '#') continue;
        const std::size_t nameLength = WordLength(i + 1);
        if (nameLength == 0) continue;
        const std::size_t open = i + 1 + nameLength;
        if (open >= text_.size() || text_[open] != '(') continue;
        const std::size_t close = close_[open + 1];
        if (close == npos) continue;
        return CallMatch{i, close + 1, text_.substr(i + 1, nameLength), text_.substr(open + 1, close - open - 1)};
    }
    return std::nullopt;
}

std::vector<CallMatch> CallScanner::FindAll() const {
    std::vector<CallMatch> result;
    std::size_t at = 0;
    while (auto m = Find(at)) {
        at = m->end;
        result.push_back(*m);
    }
    return result;
}

}  // namespace Zelt::Framework::Utils::ZeltScript
