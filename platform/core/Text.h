// Small text helpers shared by the readers of names (member names, bool texts).
#pragma once

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

namespace Platform {

// Equal when the texts differ only in the case of ASCII letters.
inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// Positions in UTF-8 text counted in UTF-16 units (the unit of an input field's caret): a code
// point above U+FFFF counts two.
inline bool IsUtf8Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }
inline int Utf16UnitsOfLead(unsigned char c) { return c >= 0xF0 ? 2 : 1; }

inline int Utf16Length(std::string_view utf8) {
    int n = 0;
    for (unsigned char c : utf8)
        if (!IsUtf8Continuation(c)) n += Utf16UnitsOfLead(c);
    return n;
}

// The byte offset of the code point at or after a UTF-16 position, clamped to the text.
inline std::size_t ByteOffsetOfUtf16(std::string_view utf8, int position) {
    int units = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (IsUtf8Continuation(c)) continue;
        if (units >= position) return i;
        units += Utf16UnitsOfLead(c);
    }
    return utf8.size();
}

// Code points before a UTF-16 position.
inline int CharacterIndexOfUtf16(std::string_view utf8, int position) {
    int units = 0, chars = 0;
    for (unsigned char c : utf8) {
        if (IsUtf8Continuation(c)) continue;
        if (units >= position) break;
        units += Utf16UnitsOfLead(c);
        ++chars;
    }
    return chars;
}

}  // namespace Platform
