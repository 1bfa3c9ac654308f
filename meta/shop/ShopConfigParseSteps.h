// The parse steps of the shop's configuration components: they fill the derived fields (tag
// lists, parsed scripts, cron schedules, price tables, chest weights) right after the reader has
// read each component. A text that does not parse throws, and the loader reports the entry.
#pragma once

class TagComponent;
class ShopProductConfigComponent;
class TimedShopProductConfigComponent;
class CurrencyShopProductConfig;
class ItemChestConfigComponent;

struct ShopConfigParseSteps {
    // Registers the five steps with the reader; called at start-up before the configuration loads.
    static void Register();

    static void ParseTag(TagComponent& component);
    static void ParseShopProduct(ShopProductConfigComponent& component);
    static void ParseTimedShopProduct(TimedShopProductConfigComponent& component);
    static void ParseCurrencyShopProduct(CurrencyShopProductConfig& component);
    static void ParseItemChest(ItemChestConfigComponent& component);
};
