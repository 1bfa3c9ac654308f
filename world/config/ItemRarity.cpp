/*
 * Converts rarities to and from their configuration texts through one table indexed by the enum's
 * number.
 */
#include "world/config/ItemRarity.h"

#include <array>

namespace {
// Must keep the enum's order: "Epic2" at index 5 parses to the value 5.
constexpr std::array<std::string_view, 13> kNames = {
    "Common", "Uncommon", "Rare", "Epic", "Legendary", "Epic2", "Epic3",
    "Epic4", "Epic5", "Legendary2", "Legendary3", "Legendary4", "Legendary5"};
}

std::optional<ItemRarity> ParseItemRarity(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<ItemRarity>(i);
    }
    return std::nullopt;
}

std::string_view ToString(ItemRarity rarity) {
    // A negative value wraps to a huge index and so gives "Unknown" too.
    auto i = static_cast<std::size_t>(rarity);
    return i < kNames.size() ? kNames[i] : std::string_view("Unknown");
}
