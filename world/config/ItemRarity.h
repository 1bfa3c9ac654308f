// Rarity of item rewards; the names are the configuration's texts, the numbers are stored.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

enum class ItemRarity : std::int32_t {
    Common = 0,
    Uncommon = 1,
    Rare = 2,
    Epic = 3,
    Legendary = 4,
    Epic2 = 5,
    Epic3 = 6,
    Epic4 = 7,
    Epic5 = 8,
    Legendary2 = 9,
    Legendary3 = 10,
    Legendary4 = 11,
    Legendary5 = 12,
};

// The rarity of an exact name ("Epic2"), or none.
std::optional<ItemRarity> ParseItemRarity(std::string_view name);
std::string_view ToString(ItemRarity rarity);
