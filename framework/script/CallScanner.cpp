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

template <typename Closed>
std::vector<CallScanner::Open> CallScanner::Walk(std::size_t from, Closed&& closed) const {
    std::vector<Open> open;
    std::int64_t depth = 0;
    for (std::size_t i = from; i < text_.size(); ++i) {
        const char c = text_[i];
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
            // Depth moves one step at a time, so only the innermost open call can close here.
            if (!open.empty() && open.back().depth == depth) {
                const Open call = open.back();
                open.pop_back();
                const CallMatch match{call.begin, i + 1, text_.substr(call.begin + 1, call.paren - call.begin - 1),
                                      text_.substr(call.paren + 1, i - call.paren - 1)};
                if (!closed(match, open)) return open;
            }
        } else if (c == '#') {
            const std::size_t nameLength = WordLength(i + 1);
            const std::size_t paren = i + 1 + nameLength;
            if (nameLength > 0 && paren < text_.size() && text_[paren] == '(') {
                open.push_back({i, paren, depth});
                i = paren - 1;  // the name holds no bracket; the '(' is counted next
            }
        }
    }
    return open;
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
    std::optional<CallMatch> leftmost;
    Walk(from, [&](const CallMatch& match, const std::vector<Open>& stillOpen) {
        if (!leftmost || match.begin < leftmost->begin) leftmost = match;
        // Final once no call that starts further left can still close.
        return !(stillOpen.empty() || stillOpen.front().begin > leftmost->begin);
    });
    return leftmost;
}

std::vector<CallMatch> CallScanner::FindAll() const {
    // Calls close innermost first: one that closes swallows those kept inside it.
    std::vector<CallMatch> outermost;
    Walk(0, [&](const CallMatch& match, const std::vector<Open>&) {
        while (!outermost.empty() && outermost.back().begin > match.begin) outermost.pop_back();
        outermost.push_back(match);
        return true;
    });
    return outermost;
}

std::optional<std::size_t> CallScanner::FirstUnclosed() const {
    const std::vector<Open> unclosed = Walk(0, [](const CallMatch&, const std::vector<Open>&) { return true; });
    if (unclosed.empty()) return std::nullopt;
    return unclosed.front().begin;
}

}  // namespace Zelt::Framework::Utils::ZeltScript
