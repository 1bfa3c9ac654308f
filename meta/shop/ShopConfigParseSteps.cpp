/*
 * Turns the texts read into shop components into the derived fields that the rest of the shop
 * works with. Register ties each step to its component type, and a step then splits and trims the
 * text, parses it strictly and throws FormatException on anything malformed. Price and weight
 * tables are built in a local map, checked as a whole and only then moved into the component, so a
 * failed parse never leaves a half-filled table behind. The price step also looks currencies up in
 * the shared Config context, which makes it depend on the order in which entries are read.
 */
#include "meta/shop/ShopConfigParseSteps.h"

#include <charconv>
#include <cctype>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/script/ZeltScript.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Value.h"
#include "platform/cron/CronExpression.h"
#include "world/config/ConfigComponents.h"
#include "world/config/ConfigContext.h"
#include "world/config/ConfigEntity.h"
#include "world/config/ItemRarity.h"
#include "world/contexts/AfterReadHooks.h"
#include "world/contexts/Contexts.h"
#include "world/contexts/ContextsExtensions.h"

using Zelt::Framework::Utils::ZeltScript::ZeltScript;

namespace {

// The result is a view into the caller's text and must not outlive it. Text made up of whitespace
// alone gives an empty view. The casts are needed because isspace is undefined for negative char
// values.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// Empty pieces are kept: "a,,b" gives "a", "" and "b", and an empty text gives one empty piece.
// The result therefore holds at least one element, which is why callers may read the first without
// a test. The pieces are views into the text and share its lifetime.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// A decimal integer, whole text, whatever the locale.
int ParseInt(std::string_view text, const std::string& what) {
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars stops at the first character that does not fit, so comparing ptr with end refuses
    // "12x", while ec reports a value too large for int. It accepts "-1", which the bucket keys
    // need, but neither a leading "+" nor leading spaces.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
        throw Platform::FormatException(what + " " + Quoted(text) + " is not an integer");
    return value;
}

// A decimal number with a point, whole text, whatever the locale; no "inf" or "nan".
template <typename T>
T ParseNumber(std::string_view text, const std::string& what) {
    // from_chars alone would accept "inf" and "nan", so the characters are screened first and at
    // least one digit is required.
    bool valid = !text.empty();
    bool digit = false;
    for (char c : text) {
        digit = digit || std::isdigit(static_cast<unsigned char>(c));
        valid = valid && (std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' ||
                          c == 'e' || c == 'E');
    }
    // from_chars takes no leading plus sign, so it is dropped here: "+2.5" is parsed as "2.5".
    const std::string_view digits = !text.empty() && text.front() == '+' ? text.substr(1) : text;
    T value{};
    const char* end = digits.data() + digits.size();
    auto [ptr, ec] = std::from_chars(digits.data(), end, value);
    if (!valid || !digit || ec != std::errc() || ptr != end)
        throw Platform::FormatException(what + " " + Quoted(text) + " is not a number");
    return value;
}

using CostMap = Platform::OrderedMap<std::int32_t, std::shared_ptr<std::vector<CurrencyShopProductConfig::CostData>>>;
using WeightMap = Platform::OrderedMap<std::int32_t, std::shared_ptr<Platform::OrderedMap<ItemRarity, float>>>;

// A negative price would pay the player for the purchase.
void RefuseNegativePrices(const CostMap& costMap) {
    // A price of exactly 0 passes.
    for (const auto& [size, options] : costMap)
        for (const auto& option : *options)
            if (option.currencyAmount < 0)
                throw Platform::FormatException("cost of size " + std::to_string(size) + ": price " +
                                                Platform::FormatDouble(option.currencyAmount) + " of " +
                                                Quoted(option.currencyId) + " is negative");
}

// A price in a currency the player can never hold is never affordable. The currency's entry must
// be read before the price: an earlier file, or earlier in the same one.
void RefuseUnknownCurrencies(const CostMap& costMap) {
    ConfigContext& config = *Contexts::sharedInstance().config;
    for (const auto& [size, options] : costMap)
        for (const auto& option : *options) {
            // An id that exists but belongs to an entry without CurrencyConfig is refused like an
            // unknown one.
            ConfigEntity* currency = ContextsExtensions::GetEntityWithUniqueId(config, option.currencyId);
            if (!currency || !currency->hasCurrencyConfig())
                throw Platform::FormatException("cost of size " + std::to_string(size) + ": " +
                                                Quoted(option.currencyId) + " is not a configured currency");
        }
}

// A negative weight or a bucket whose weights add up to 0 would always draw the same rarity,
// one the chest may not even list.
void RefuseUndrawableBuckets(const WeightMap& weightMap) {
    for (const auto& [bucket, weights] : weightMap) {
        double sum = 0;
        for (const auto& [rarity, weight] : *weights) {
            if (weight < 0)
                throw Platform::FormatException("weights \"" + std::to_string(bucket) + "\": weight " +
                                                Platform::FormatDouble(weight) + " is negative");
            sum += weight;
        }
        // Single weights of 0 are fine as long as another is positive: 0, 0, 5 passes with a sum
        // of 5. A bucket without weights also ends here, since its sum stays 0.
        if (sum <= 0)
            throw Platform::FormatException("weights \"" + std::to_string(bucket) + "\": no weight above 0");
    }
}

// A purchase size counts what one purchase buys; below 1 it would charge for nothing, and the
// screens find no price to show for it.
void RequirePurchaseSize(int size, const std::string& text) {
    if (size < 1)
        throw Platform::FormatException("cost " + Quoted(text) + ": size " + std::to_string(size) + " is below 1");
}

// A product bought fewer times than any bucket names draws from "-1".
void RequireFirstBucket(const WeightMap& weightMap) {
    if (!weightMap.ContainsKey(-1)) throw Platform::FormatException("weights has no \"-1\" bucket");
}

}  // namespace

void ShopConfigParseSteps::Register() {
    AfterReadHooks::Register<TagComponent>(&ParseTag);
    AfterReadHooks::Register<ShopProductConfigComponent>(&ParseShopProduct);
    AfterReadHooks::Register<TimedShopProductConfigComponent>(&ParseTimedShopProduct);
    AfterReadHooks::Register<CurrencyShopProductConfig>(&ParseCurrencyShopProduct);
    AfterReadHooks::Register<ItemChestConfigComponent>(&ParseItemChest);
}

// The text is trimmed in place and then split at commas, so " a, b " leaves tags as "a, b" and
// tagList as "a" and "b". An empty text gives a list with one empty tag, because Split keeps empty
// pieces.
void ShopConfigParseSteps::ParseTag(TagComponent& component) {
    component.tags = std::string(Trim(component.tags));
    auto list = std::make_shared<std::vector<std::string>>();
    for (std::string_view piece : Split(component.tags, ',')) list->emplace_back(Trim(piece));
    component.tagList = std::move(list);
}

// Contents and trigger are independent and both optional. An empty text leaves its function list
// as it was, and ShopExtensions takes a null list to mean that there are no such functions.
void ShopConfigParseSteps::ParseShopProduct(ShopProductConfigComponent& component) {
    if (!component.content.empty())
        component.contentFunctions = std::make_shared<std::vector<Zelt::Framework::Utils::ZeltScript::FunctionPtr>>(
            ZeltScript::ParseClosedFunctions(component.content));
    if (!component.trigger.empty())
        component.triggerFunctions = std::make_shared<std::vector<Zelt::Framework::Utils::ZeltScript::FunctionPtr>>(
            ZeltScript::ParseClosedFunctions(component.trigger));
}

void ShopConfigParseSteps::ParseTimedShopProduct(TimedShopProductConfigComponent& component) {
    // A timed product may go without a refresh schedule; the expression is then left as it was.
    if (!component.refreshCron.empty())
        component.refreshCronExpression =
            std::make_shared<Platform::Cron::CronExpression>(Platform::Cron::CronExpression::Parse(component.refreshCron));
}

// Each text reads size, colon, then options of price + currency separated by commas.
// "5:100+gold,2+diamond" stores two options under size 5: index 0 is 100 gold and index 1 is 2
// diamond. The written order is kept and matters, because ShopExtensions scans the options from
// the last to the first and returns the index of its choice.
void ShopConfigParseSteps::ParseCurrencyShopProduct(CurrencyShopProductConfig& component) {
    using CostData = CurrencyShopProductConfig::CostData;
    // Without a price the screens and the purchase would index the table at -1.
    if (!component.cost || component.cost->empty()) throw Platform::FormatException("cost is empty");
    auto costMap = std::make_shared<Platform::OrderedMap<std::int32_t, std::shared_ptr<std::vector<CostData>>>>();
    for (const std::string& text : *component.cost) {
        const std::vector<std::string_view> parts = Split(text, ':');
        if (parts.size() < 2)
            throw Platform::FormatException("cost " + Quoted(text) + " has no \":\" between size and prices");
        const int size = ParseInt(Trim(parts[0]), "cost " + Quoted(text) + ": size");
        RequirePurchaseSize(size, text);
        auto options = std::make_shared<std::vector<CostData>>();
        for (std::string_view option : Split(parts[1], ',')) {
            const std::vector<std::string_view> pieces = Split(option, '+');
            if (pieces.size() < 2)
                throw Platform::FormatException("cost " + Quoted(text) + ": option " + Quoted(option) +
                                                " is not price + currency");
            CostData data;
            data.currencyAmount = ParseNumber<double>(Trim(pieces[0]), "cost " + Quoted(text) + ": price");
            data.currencyId = std::string(Trim(pieces[1]));
            // "3+" splits into "3" and an empty piece, so it passes the count test above and has
            // to be caught here.
            if (data.currencyId.empty())
                throw Platform::FormatException("cost " + Quoted(text) + ": option " + Quoted(option) + " names no currency");
            options->push_back(std::move(data));
        }
        // Sizes are compared as numbers, so "1:" and "01:" clash. Refusing the second keeps one
        // price list from silently hiding another.
        if (!costMap->TryAdd(size, options))
            throw Platform::FormatException("cost " + Quoted(text) + ": size " + std::to_string(size) + " appears twice");
    }
    // Both checks need the finished table and must come before the move below, so that the
    // component never receives prices that were refused.
    RefuseNegativePrices(*costMap);
    RefuseUnknownCurrencies(*costMap);
    component.costMap = std::move(costMap);
}

// The "rarities" entry names the columns, and each other key is a bucket whose weights are matched
// to those names by position. With two rarities, a bucket "-1" holding "3" and "1" gives the first
// rarity weight 3 and the second weight 1. The names are collected in a pass of their own, so
// "rarities" may stand anywhere among the keys.
void ShopConfigParseSteps::ParseItemChest(ItemChestConfigComponent& component) {
    auto weightMap = std::make_shared<Platform::OrderedMap<std::int32_t, std::shared_ptr<Platform::OrderedMap<ItemRarity, float>>>>();
    const std::shared_ptr<std::vector<std::string>>* rarityNames = component.weights ? component.weights->Find("rarities") : nullptr;
    // Covers three cases: no weights at all, no such key, and a key whose list is null.
    if (!rarityNames || !*rarityNames) throw Platform::FormatException("weights has no \"rarities\" entry");
    std::vector<ItemRarity> rarities;
    for (const std::string& name : **rarityNames) {
        std::optional<ItemRarity> rarity = ParseItemRarity(name);
        if (!rarity) throw Platform::FormatException("rarities: " + Quoted(name) + " is not a rarity");
        rarities.push_back(*rarity);
    }
    for (const auto& [key, weights] : *component.weights) {
        if (key == "rarities") continue;
        const int bucket = ParseInt(key, "weights: bucket key");
        // A null list counts as no weights; its empty table is then refused by
        // RefuseUndrawableBuckets.
        const std::size_t count = weights ? weights->size() : 0;
        // Fewer weights than rarities are allowed, and the rarities left over get no entry in this
        // bucket. More weights would make the loop below index past the end of the names.
        if (count > rarities.size())
            throw Platform::FormatException("weights " + Quoted(key) + ": " + std::to_string(count) + " weights for " +
                                            std::to_string(rarities.size()) + " rarities");
        auto table = std::make_shared<Platform::OrderedMap<ItemRarity, float>>();
        for (std::size_t i = 0; i < count; ++i)
            table->Set(rarities[i], ParseNumber<float>(Trim((*weights)[i]), "weights " + Quoted(key) + ": weight"));
        // Different key texts can give the same number, such as "1" and "01", so unique keys in
        // the source do not rule out a repeated bucket.
        if (!weightMap->TryAdd(bucket, table))
            throw Platform::FormatException("weights: bucket " + std::to_string(bucket) + " appears twice");
    }
    // These checks wait until every bucket is read, since "-1" may come last.
    RequireFirstBucket(*weightMap);
    RefuseUndrawableBuckets(*weightMap);
    component.weightMap = std::move(weightMap);
}
