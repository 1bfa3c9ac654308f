// Globally unique identifiers: random version-4 values from the OS random source, the
// 8-4-4-4-12 lower-case text, and the byte array in the managed runtime's order (the first
// three groups little-endian).
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class Guid {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    constexpr Guid() = default;  // all zeros (Guid::Empty)
    // From 16 bytes in the runtime's order (as new Guid(byte[]) reads them).
    explicit Guid(const Bytes& runtimeOrderBytes);

    static Guid NewGuid();
    static constexpr Guid Empty() { return Guid(); }

    // "D" form "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx"; also the 32-digit "N" form and the "D"
    // form in braces. Either letter case. Throws FormatException naming the text.
    static Guid Parse(std::string_view text);
    static std::optional<Guid> TryParse(std::string_view text);

    // The 16 bytes in the runtime's order (the first three groups little-endian).
    Bytes ToByteArray() const;
    // Lower-case "D" form.
    std::string ToString() const;
    // "D" (default), "N" (32 digits), "B" (braces); throws FormatException for another format.
    std::string ToString(std::string_view format) const;

    // The bytes as the text shows them, first to last.
    const Bytes& DisplayBytes() const { return display_; }

    friend constexpr bool operator==(const Guid&, const Guid&) = default;
    friend constexpr auto operator<=>(const Guid&, const Guid&) = default;

private:
    Bytes display_{};
};

}  // namespace Platform

template <>
struct std::hash<Platform::Guid> {
    std::size_t operator()(const Platform::Guid& g) const noexcept {
        std::size_t h = 1469598103934665603ull;
        for (auto b : g.DisplayBytes()) h = (h ^ b) * 1099511628211ull;
        return h;
    }
};
