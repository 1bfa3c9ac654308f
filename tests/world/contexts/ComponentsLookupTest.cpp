// Golden tables of component names and indices: they are keys of saved rows and configuration
// files, so any drift is a format break.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world/config/ConfigComponentsLookup.h"
#include "world/contexts/Contexts.h"
#include "world/effect/EffectComponentsLookup.h"
#include "world/game/GameComponentsLookup.h"
#include "world/game/GameMatcher.h"
#include "world/input/InputComponentsLookup.h"
#include "world/meta/MetaComponentsLookup.h"
#include "world/meta/MetaMatcher.h"
#include "world/quest/QuestComponentsLookup.h"

namespace {

// Copies a lookup's static name table into a vector of strings, so tables of different lengths
// share one type that the tests can compare and print. An empty table gives an empty vector.
template <typename Lookup>
std::vector<std::string> Names() {
    return std::vector<std::string>(Lookup::componentNames.begin(), Lookup::componentNames.end());
}

// Ties three things that must agree: the literal index, the name stored at that index and the
// constant that code uses.
struct IndexCase {
    const char* context;
    // Written out as a number and not taken from the lookup, so that a shift of the constants
    // cannot move the expectation along with them.
    int index;
    const char* name;
    int constant;
};

// A sample aimed at neighbours that are easy to misplace. Camera stands after CameraBounds, and
// Move after MoveCamera, as if each name ended in "Component": "CameraBo" sorts before "CameraCo".
// DestroyedListener precedes DestroyView only when case is ignored, since a capital V would
// otherwise sort before a small e. The last entries of Game, Input, Meta, Config and Quest are
// included to catch shifts anywhere earlier.
const IndexCase kIndexCases[] = {
    {"Game", 5, "CameraBounds", GameComponentsLookup::CameraBounds},
    {"Game", 6, "Camera", GameComponentsLookup::Camera},
    {"Game", 7, "CameraShake", GameComponentsLookup::CameraShake},
    {"Game", 12, "Destroyed", GameComponentsLookup::Destroyed},
    {"Game", 13, "DestroyedListener", GameComponentsLookup::DestroyedListener},
    {"Game", 14, "DestroyView", GameComponentsLookup::DestroyView},
    {"Game", 28, "MoveCamera", GameComponentsLookup::MoveCamera},
    {"Game", 29, "Move", GameComponentsLookup::Move},
    {"Game", 37, "Position", GameComponentsLookup::Position},
    {"Game", 53, "Tapped", GameComponentsLookup::Tapped},
    {"Game", 61, "View", GameComponentsLookup::View},
    {"Input", 3, "InputUp", InputComponentsLookup::InputUp},
    {"Input", 4, "InputUpdate", InputComponentsLookup::InputUpdate},
    {"Meta", 16, "ClaimDailyRewardChest", MetaComponentsLookup::ClaimDailyRewardChest},
    {"Meta", 17, "ClaimDailyReward", MetaComponentsLookup::ClaimDailyReward},
    {"Meta", 20, "CurrencyAdded", MetaComponentsLookup::CurrencyAdded},
    {"Meta", 21, "Currency", MetaComponentsLookup::Currency},
    {"Meta", 23, "CurrencyRechargable", MetaComponentsLookup::CurrencyRechargable},
    {"Meta", 24, "CurrencyRecharge", MetaComponentsLookup::CurrencyRecharge},
    {"Meta", 49, "PurchaseDailyShopProduct", MetaComponentsLookup::PurchaseDailyShopProduct},
    {"Meta", 50, "PurchasedProducts", MetaComponentsLookup::PurchasedProducts},
    {"Meta", 52, "RefreshDailyRewardDay", MetaComponentsLookup::RefreshDailyRewardDay},
    {"Meta", 53, "RefreshingShopProduct", MetaComponentsLookup::RefreshingShopProduct},
    {"Meta", 55, "RefreshShopProduct", MetaComponentsLookup::RefreshShopProduct},
    {"Meta", 56, "RefreshTaskSet", MetaComponentsLookup::RefreshTaskSet},
    {"Meta", 68, "UniqueId", MetaComponentsLookup::UniqueId},
    {"Config", 2, "CurrencyShopProductConfig", ConfigComponentsLookup::CurrencyShopProductConfig},
    {"Config", 21, "Tag", ConfigComponentsLookup::Tag},
    {"Config", 26, "UniqueId", ConfigComponentsLookup::UniqueId},
    {"Quest", 15, "Task", QuestComponentsLookup::Task},
    {"Quest", 17, "TaskSetTask", QuestComponentsLookup::TaskSetTask},
    {"Quest", 19, "UpdateLoginTaskTracker", QuestComponentsLookup::UpdateLoginTaskTracker},
};

std::vector<std::string> NamesOf(const std::string& context) {
    if (context == "Game") return Names<GameComponentsLookup>();
    if (context == "Input") return Names<InputComponentsLookup>();
    if (context == "Meta") return Names<MetaComponentsLookup>();
    if (context == "Config") return Names<ConfigComponentsLookup>();
    if (context == "Quest") return Names<QuestComponentsLookup>();
    // Any other name ends here too. The Effect table is empty, so a row with a mistyped context
    // fails the size check in the test and does not pass by accident.
    return Names<EffectComponentsLookup>();
}

// Checks the constant and the name table separately against the literal index, because either
// could move without the other.
TEST(ComponentsLookup, IndicesFollowCaseInsensitiveClassNameOrder) {
    for (const auto& c : kIndexCases) {
        SCOPED_TRACE(std::string(c.context) + "." + c.name);
        EXPECT_EQ(c.constant, c.index);
        auto names = NamesOf(c.context);
        // Fatal, because the subscript below would be undefined for an index outside the table.
        ASSERT_LT(static_cast<std::size_t>(c.index), names.size());
        EXPECT_EQ(names[static_cast<std::size_t>(c.index)], c.name);
    }
}

// A total one higher or lower means that a component was added or dropped, even where the sampled
// indices still hold. Effect's zero is a valid total.
TEST(ComponentsLookup, TotalsPerContext) {
    EXPECT_EQ(GameComponentsLookup::TotalComponents, 62);
    EXPECT_EQ(InputComponentsLookup::TotalComponents, 5);
    EXPECT_EQ(EffectComponentsLookup::TotalComponents, 0);
    EXPECT_EQ(MetaComponentsLookup::TotalComponents, 69);
    EXPECT_EQ(ConfigComponentsLookup::TotalComponents, 27);
    EXPECT_EQ(QuestComponentsLookup::TotalComponents, 20);
    // The type table runs parallel to the names, so its length has to match the total of its
    // context.
    EXPECT_EQ(GameComponentsLookup::componentTypes().size(), 62u);
    EXPECT_EQ(MetaComponentsLookup::componentTypes().size(), 69u);
}

// Compares complete lists, so a change between the sampled indices is caught as well. Game and
// Meta are covered here only by samples and totals.
TEST(ComponentsLookup, WholeTablesOfTheSmallContexts) {
    EXPECT_EQ(Names<InputComponentsLookup>(),
              (std::vector<std::string>{"InputData", "InputDown", "InputPinch", "InputUp", "InputUpdate"}));
    EXPECT_EQ(Names<QuestComponentsLookup>(),
              (std::vector<std::string>{"AnyTaskCompletedListener", "AnyTaskListener", "AnyTaskSetTaskListener",
                                        "AnyTaskSetTaskRemovedListener", "ChainedTask", "CompleteTask", "ConfigId",
                                        "EarnCurrencyTask", "LevelUpTask", "LoginTask", "OpenGameTask",
                                        "ReachLevelTask", "SpendCurrencyTask", "TaskCompleted",
                                        "TaskCompletedListener", "Task", "TaskListener", "TaskSetTask", "UniqueId",
                                        "UpdateLoginTaskTracker"}));
    EXPECT_EQ(Names<ConfigComponentsLookup>(),
              (std::vector<std::string>{"CurrencyConfig", "CurrencyRechargeConfig", "CurrencyShopProductConfig",
                                        "DailyRewardConfig", "Draggable", "EnergyConfig", "ExtraRechargeLimitConfig",
                                        "FreeShopProductConfig", "GridElementSize", "InfiniteCurrencyConfig", "Info",
                                        "InputConfig", "ItemChestConfig", "NotificationConfig", "PlayerLevelConfig",
                                        "Prefab", "RateConfig", "ShopCategory", "ShopConfig", "ShopCostConfig",
                                        "ShopProductConfig", "Tag", "Tappable", "TaskConfig", "TasksConfig",
                                        "TimedShopProductConfig", "UniqueId"}));
}

// Checks what the context objects themselves report, as opposed to the static lookup classes:
// their names, their totals and the names they carry.
TEST(ComponentsLookup, ContextsCarryTheirNamesAndTables) {
    Contexts contexts;
    auto all = contexts.allContexts();
    std::vector<std::string> names;
    for (auto* c : all) names.push_back(c->name());
    // The order of allContexts() is part of the expectation: alphabetical by name, with Config
    // first.
    EXPECT_EQ(names, (std::vector<std::string>{"Config", "Effect", "Game", "Input", "Meta", "Quest"}));
    EXPECT_EQ(contexts.meta->totalComponents(), 69);
    // The same index 21 that the sample table gives for Meta's Currency, now reached through the
    // context.
    EXPECT_EQ(contexts.meta->contextInfo().componentNames[21], "Currency");
    EXPECT_EQ(contexts.effect->totalComponents(), 0);
    // The Effect context accepts entities without having components.
    auto* e = contexts.effect->CreateEntity();
    EXPECT_EQ(e->componentCount(), 0);
}

// Matchers for a single component are made once and shared, so repeated calls must return the same
// address and not merely an equal matcher.
TEST(ComponentsLookup, CachedMatchersAreOneObjectWithNames) {
    EXPECT_EQ(&MetaMatcher::Currency(), &MetaMatcher::Currency());
    EXPECT_EQ(MetaMatcher::Currency().allOfIndices(), std::vector<int>{21});
    // A cached matcher carries the names of the whole Game context, all 62, and not just that of
    // the component it matches.
    EXPECT_EQ(GameMatcher::Tapped().componentNames.size(), 62u);
    // A matcher built on the spot from indices has no names attached, even when it matches the
    // same component.
    EXPECT_TRUE(GameMatcher::AllOf({GameComponentsLookup::Tapped}).componentNames.empty());
}

}  // namespace
