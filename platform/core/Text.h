// Small text helpers shared by the readers of names (member names, bool texts).
#pragma once

#include <cctype>
#include <cstddef>
#include <string_view>

namespace Platform {

// Equal when the texts differ only in the case of ASCII letters.
inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

}  // namespace Platform
