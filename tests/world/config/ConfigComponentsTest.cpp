// Config components as the configuration files give them: keyed fields that are not part of the
// accessors, derived fields that only the registered after-read step fills.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "framework/serialization/EntitySerializationExtensions.h"
#include "platform/ecs/EcsException.h"
#include "world/config/ConfigComponentsLookup.h"
#include "world/contexts/AfterReadHooks.h"
#include "world/contexts/Contexts.h"
#include "world/contexts/ContextsExtensions.h"

namespace {

using Json = Platform::Json::Json;
using X = EntitySerializationExtensions;

// Strips spaces only, not tabs or line breaks. For " shop " the first other character is at 1 and
// the last at 4, so the length is 4 - 1 + 1 = 4. The early return covers empty and all-space text,
// where substr would throw for a start at npos.
std::string Trim(const std::string& s) {
    auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

class ConfigComponents : public ::testing::Test {
protected:
    Contexts contexts;
    ConfigContext& config = *contexts.config;
    // Hooks are registered statically while the contexts are new for each test. Without this a
    // hook from one test would still run on components read in the next.
    void TearDown() override { AfterReadHooks::Clear(); }
};

TEST_F(ConfigComponents, KeyedFieldsAreReadAndDerivedOnesComeFromTheHook) {
    // Trims the whole text first, then each piece between commas. Spaces around the inner commas
    // therefore stay in tags but not in tagList.
    AfterReadHooks::Register<TagComponent>([](TagComponent& tag) {
        tag.tags = Trim(tag.tags);
        tag.tagList = std::make_shared<std::vector<std::string>>();
        std::stringstream in(tag.tags);
        for (std::string piece; std::getline(in, piece, ',');) tag.tagList->push_back(Trim(piece));
    });
    auto component = X::DeserializeComponent(config, ConfigComponentsLookup::Tag,
                                             Json::parse(R"J({"tags":" shop , chest ,daily ","tagList":["ignored"]})J"));
    auto& tag = static_cast<TagComponent&>(*component);
    EXPECT_EQ(tag.tags, "shop , chest ,daily");
    // The JSON brings a tagList of its own; "ignored" must not show up in the result.
    EXPECT_EQ(*tag.tagList, (std::vector<std::string>{"shop", "chest", "daily"}));
    EXPECT_EQ(tag.ToString(), "Tags=shop , chest ,daily");

    ConfigEntity* e = X::DeserializeEntity(config, Json::parse(R"J({"UniqueId":{"id":"chest_1"},"Tag":{"tags":"a, b"}})J"));
    // The text holds " b" with a space, so finding the entity under "b" shows that the lookup uses
    // the pieces the hook trimmed.
    EXPECT_TRUE(ContextsExtensions::GetEntitiesWithTag(config, "b").Contains(e));
    EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(config, "chest_1"), e);
}

TEST_F(ConfigComponents, WithoutAHookDerivedFieldsStayUnset) {
    auto component = X::DeserializeComponent(
        config, ConfigComponentsLookup::TaskConfig,
        Json::parse(R"J({"description":"Merge 3","script":"MergeTask(3)","rewardScript":"","isChain":true,"taskAmount":3})J"));
    auto& task = static_cast<TaskConfigComponent&>(*component);
    // The script arrives as plain text. Turning it into a function is left to a hook, and as none
    // is registered here the function fields stay null.
    EXPECT_EQ(task.script, "MergeTask(3)");
    EXPECT_TRUE(task.isChain);
    EXPECT_EQ(task.taskAmount, 3);
    EXPECT_EQ(task.taskFunction, nullptr);
    EXPECT_EQ(task.rewardFunctions, nullptr);
}

TEST_F(ConfigComponents, NestedObjectsAndTheirKeyedFields) {
    auto levels = X::DeserializeComponent(
        config, ConfigComponentsLookup::PlayerLevelConfig,
        Json::parse(R"J({"levels":[{"requiredXp":0,"reward":""},{"requiredXp":100,"reward":"AddCurrency({id:'gold',amount:5})"}]})J"));
    // Refers to data reached through the component, so levels has to stay alive while list is
    // used.
    const auto& list = *static_cast<PlayerLevelConfigComponent&>(*levels).levels;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].requiredXp, 100);
    EXPECT_EQ(list[1].reward, "AddCurrency({id:'gold',amount:5})");

    auto pools = X::DeserializeComponent(config, ConfigComponentsLookup::DailyRewardConfig,
                                         Json::parse(R"J({"unlockLevel":2,"dayRewardPool":{"0":["A()","-"],"1":[""]}})J"));
    auto& daily = static_cast<DailyRewardConfigComponent&>(*pools);
    EXPECT_EQ(daily.unlockLevel, 2);
    // The pool is keyed by text, so day 0 is found under "0"; at(1) is then the second entry of
    // that day's list.
    EXPECT_EQ(daily.dayRewardPool->At("0")->at(1), "-");

    auto size = X::DeserializeComponent(config, ConfigComponentsLookup::GridElementSize,
                                        Json::parse(R"J({"size":{"x":2,"y":3}})J"));
    EXPECT_EQ(static_cast<GridElementSizeComponent&>(*size).size.y, 3);
}

TEST_F(ConfigComponents, FlagsFromObjectsAndNull) {
    ConfigEntity* e = X::DeserializeEntity(
        config, Json::parse(R"J({"UniqueId":{"id":"tile"},"Draggable":{},"Tappable":null,"currencyConfig":{}})J"));
    // An empty object sets a flag and null leaves it unset. The key "currencyConfig" starts with a
    // small letter, so it matches no component and is passed over without an error.
    EXPECT_TRUE(e->isDraggable());
    EXPECT_FALSE(e->isTappable());
    EXPECT_FALSE(e->hasCurrencyConfig());
}

TEST_F(ConfigComponents, UniqueConfigurationTexts) {
    config.SetEnergyConfig(5, "gold", 10);
    // Written out instead of EXPECT_THROW because the message text is checked too; FAIL catches
    // the case where nothing is thrown.
    try {
        config.SetEnergyConfig(1, "gold", 1);
        FAIL();
    } catch (const Platform::Ecs::EcsException& e) {
        EXPECT_STREQ(e.what(),
                     "Could not set EnergyConfig!\nConfig already has an entity with EnergyConfigComponent!\n"
                     "You should check if the context already has a energyConfigEntity before setting it or use "
                     "context.ReplaceEnergyConfig().");
    }
    // Added directly (as the loader does), a second holder is not refused, but the holder read fails.
    config.CreateEntity()->AddEnergyConfig(1, "gold", 1);
    // Two entities now hold the component, so the read of the single holder throws instead of
    // picking one.
    EXPECT_THROW(config.energyConfig(), Platform::Ecs::GroupSingleEntityException);
}

TEST_F(ConfigComponents, AccessorsTakePublicFieldsOnly) {
    ConfigEntity* e = config.CreateEntity();
    e->AddShopProductConfig(2, nullptr, nullptr, "chest_gold");
    EXPECT_EQ(e->shopProductConfig()->purchaseAmount, 2);
    EXPECT_EQ(e->shopProductConfig()->rewardChestId, "chest_gold");
    // Content is not among the accessor's arguments, so it keeps its default here.
    EXPECT_EQ(e->shopProductConfig()->content, "");
}

TEST_F(ConfigComponents, AFailingAfterReadStepLeavesNoEntity) {
    // Accepts "1:5+gold" for its colon and throws at "oops", so the failure comes in the middle of
    // reading the component.
    AfterReadHooks::Register<CurrencyShopProductConfig>([](CurrencyShopProductConfig& c) {
        for (const auto& cost : *c.cost)
            if (cost.find(':') == std::string::npos) throw Platform::FormatException("bad cost \"" + cost + "\"");
    });
    EXPECT_THROW(X::DeserializeEntity(config, Json::parse(R"J({"UniqueId":{"id":"pack"},"CurrencyShopProductConfig":{"cost":["1:5+gold","oops"]}})J")),
                 Platform::FormatException);
    // The UniqueId part is valid by itself, so both checks are needed: no half-read entity may
    // remain in the context, nor be found by its id.
    EXPECT_EQ(config.count(), 0);
    EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(config, "pack"), nullptr);
}

}  // namespace
