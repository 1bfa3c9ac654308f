/*
 * Makes, parses and prints 16-byte identifiers. All paths work on display_, which holds the bytes
 * in the order the text shows them, so parsing and printing walk it front to back. Only the
 * byte-array constructor and ToByteArray reorder, both through kRuntimeOrder. Parse adds an
 * exception to TryParse, and the plain ToString is the "D" case of the formatted one.
 */
#include "platform/core/Guid.h"

#include <cerrno>
#include <sys/random.h>

#include "platform/core/Exceptions.h"

namespace Platform {

namespace {
// Positions of the display bytes in the runtime's byte order (first three groups reversed).
constexpr int kRuntimeOrder[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};

int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}
}  // namespace

// The table only swaps positions inside the first three groups, so it is its own inverse: used
// here as the destination index and in ToByteArray as the source index, it round-trips. Input byte
// 0 lands in display_[3].
Guid::Guid(const Bytes& runtimeOrderBytes) {
    for (int i = 0; i < 16; ++i) display_[static_cast<std::size_t>(kRuntimeOrder[i])] = runtimeOrderBytes[static_cast<std::size_t>(i)];
}

Guid Guid::NewGuid() {
    Guid g;
    std::size_t filled = 0;
    while (filled < g.display_.size()) {
        // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop
        // keeps what it has and asks for the rest.
        ssize_t n = getrandom(g.display_.data() + filled, g.display_.size() - filled, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw IOException("The system random source is not available.");
        }
        filled += static_cast<std::size_t>(n);
    }
    g.display_[6] = static_cast<std::uint8_t>((g.display_[6] & 0x0F) | 0x40);  // version 4
    g.display_[8] = static_cast<std::uint8_t>((g.display_[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return g;
}

std::optional<Guid> Guid::TryParse(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.size() == 38 && text.front() == '{' && text.back() == '}') text = text.substr(1, 36);
    bool hyphens;
    // The length fixes the layout before any digit is read: 32 digits plus 4 hyphens make 36, so p
    // + 1 stays inside the text for all 16 bytes.
    if (text.size() == 36) hyphens = true;
    else if (text.size() == 32) hyphens = false;
    else return std::nullopt;
    Guid g;
    std::size_t p = 0;
    for (std::size_t i = 0; i < 16; ++i) {
        if (hyphens && (i == 4 || i == 6 || i == 8 || i == 10)) {
            if (text[p] != '-') return std::nullopt;
            ++p;
        }
        int hi = HexDigit(text[p]), lo = HexDigit(text[p + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        g.display_[i] = static_cast<std::uint8_t>(hi * 16 + lo);
        p += 2;
    }
    return g;
}

Guid Guid::Parse(std::string_view text) {
    if (auto g = TryParse(text)) return *g;
    throw FormatException("Unrecognized Guid format: '" + std::string(text) + "'.");
}

Guid::Bytes Guid::ToByteArray() const {
    Bytes out{};
    for (int i = 0; i < 16; ++i) out[static_cast<std::size_t>(i)] = display_[static_cast<std::size_t>(kRuntimeOrder[i])];
    return out;
}

std::string Guid::ToString() const { return ToString("D"); }

std::string Guid::ToString(std::string_view format) const {
    bool hyphens = true, braces = false;
    if (format.empty() || format == "D" || format == "d") {
    } else if (format == "N" || format == "n") {
        hyphens = false;
    } else if (format == "B" || format == "b") {
        braces = true;
    } else {
        throw FormatException("Format string can be only \"D\", \"d\", \"N\", \"n\", \"B\" or \"b\".");
    }
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    if (braces) out += '{';
    for (std::size_t i = 0; i < 16; ++i) {
        // Hyphens go before bytes 4, 6, 8 and 10, where TryParse expects them, so its output can
        // be parsed again.
        if (hyphens && (i == 4 || i == 6 || i == 8 || i == 10)) out += '-';
        out += hex[display_[i] >> 4];
        out += hex[display_[i] & 0x0F];
    }
    if (braces) out += '}';
    return out;
}

}  // namespace Platform
