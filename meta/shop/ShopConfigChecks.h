// Checks of the shop's configuration that need every entry loaded: the entries and templates
// that shop entries name. Each throws ConfigLoadException naming the entry that is wrong, so the
// shop never opens with a card, a category or a chest it cannot show or draw.
#pragma once

struct ShopConfigChecks {
    // A "GetItemChestRarity" in a product's contents names an ItemChestConfig entry.
    static void CheckChestDefinitions();
    // Every category and every product it lists names a card template that exists.
    static void CheckCardTemplates();
};
