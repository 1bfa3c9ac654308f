// Golden table of every component's stored field keys: they are the member names of saved rows
// ("meta_data" and the others) and of configuration files, so a mistyped or dropped field in a
// declaration is a format break. Flags have no keys; references to engine objects and listeners
// are not stored; configuration-only members are read and never written; entity references are
// written (as the entity's index) for inspection and never read back.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ecs/ContextInfo.h"
#include "platform/json/JsonObject.h"
#include "world/contexts/Contexts.h"

namespace {

// How a member takes part in the stored format. The write test expects output for Both and
// WriteOnly, and the read test expects a reaction for Both and ReadOnly, so a new value here needs
// a place in both conditions. A value missing from them would count as neither written nor read,
// the same as None.
enum Stored { Both, ReadOnly, WriteOnly, None };

// One member and the storage it must have. Members marked None are listed although they have no
// stored form, because the read test probes only listed keys: a component that began to read an
// unlisted "view" would pass that test unnoticed.
struct Key {
    const char* name;
    Stored stored;
};

// One component with its members. The component name is compared exactly with the registered
// names, and both names are used to find the component's information, so a renamed component needs
// its row changed too.
struct FieldKeys {
    const char* context;
    const char* component;
    // Kept in the order in which the component writes them, since the write test compares
    // sequences and not sets. The list is empty for a flag, which must then write an empty object.
    std::vector<Key> keys;
};

// Within one context the rows must follow the component indices, because the coverage test
// compares their names with the registered list position by position. Rows of different contexts
// could be mixed without harm, as that test filters by context first.
const std::vector<FieldKeys>& Golden() {
    // Built once, on the first call, and then shared by all tests. References to its rows stay
    // valid after the call returns, which the range loops rely on.
    static const std::vector<FieldKeys> table{
        {"Game", "ActiveContextUIView", {{"view", None}}},
        {"Game", "ActiveGameState", {}},
        {"Game", "AnyTapHelperListener", {{"value", None}}},
        {"Game", "AssignedContextUIs", {{"data", Both}}},
        {"Game", "Blocked", {{"blockers", Both}}},
        {"Game", "CameraBounds", {{"rectBounds", Both}, {"zoomBounds", Both}}},
        {"Game", "Camera", {{"cameraController", None}}},
        {"Game", "CameraShake", {{"position", Both}, {"duration", Both}}},
        {"Game", "ChangeGameState", {}},
        {"Game", "ConfigId", {{"id", Both}}},
        {"Game", "ContextUIAnchor", {{"offset", Both}}},
        {"Game", "ContextUIObject", {{"assignedEntityUid", Both}, {"pathToPrefab", Both}}},
        {"Game", "Destroyed", {}},
        {"Game", "DestroyedListener", {{"value", None}}},
        {"Game", "DestroyView", {}},
        {"Game", "DestroyViewListener", {{"value", None}}},
        {"Game", "DoubleTapped", {}},
        {"Game", "Draggable", {}},
        {"Game", "Dragging", {{"screenPosition", Both}, {"worldPosition", Both}}},
        {"Game", "DraggingListener", {{"value", None}}},
        {"Game", "DraggingRemovedListener", {{"value", None}}},
        {"Game", "GameStateTransition", {}},
        {"Game", "Grid", {{"gridId", Both}, {"size", Both}, {"view", None}}},
        {"Game", "GridElementDefinition", {{"gridId", Both}}},
        {"Game", "GridElementPosition", {{"position", Both}}},
        {"Game", "GridElementSize", {{"size", Both}}},
        {"Game", "LevelGameState", {}},
        {"Game", "LockCamera", {{"counter", Both}}},
        {"Game", "MoveCamera", {{"startPosition", Both}, {"targetPosition", Both}, {"startZoom", Both}, {"targetZoom", Both}, {"duration", Both}, {"currentDuration", Both}, {"easeType", Both}}},
        {"Game", "Move", {{"startPosition", Both}, {"targetPosition", Both}, {"targetEntity", WriteOnly}, {"duration", Both}, {"currentDuration", Both}, {"easeType", Both}, {"bezier", Both}}},
        {"Game", "OnEnteredGameState", {}},
        {"Game", "OnEnteringGameState", {}},
        {"Game", "OnExitedGameState", {}},
        {"Game", "OnExitingGameState", {}},
        {"Game", "OnScreen", {{"viewportPosition", Both}}},
        {"Game", "OrtographicSize", {{"value", Both}}},
        {"Game", "Pickup", {}},
        {"Game", "Position", {{"value", Both}}},
        {"Game", "PositionListener", {{"value", None}}},
        {"Game", "Prefab", {{"path", Both}}},
        {"Game", "PutDown", {{"screenPosition", Both}, {"worldPosition", Both}}},
        {"Game", "Rotation", {{"value", Both}}},
        {"Game", "RotationListener", {{"value", None}}},
        {"Game", "Scale", {{"value", Both}}},
        {"Game", "ScaleListener", {{"value", None}}},
        {"Game", "Scene", {{"name", Both}}},
        {"Game", "SceneLoaded", {}},
        {"Game", "SceneLoading", {{"progression", Both}}},
        {"Game", "SceneUnloaded", {}},
        {"Game", "SceneUnloading", {{"progression", Both}}},
        {"Game", "SkipTimer", {{"timerId", Both}}},
        {"Game", "TapHelper", {{"timer", Both}}},
        {"Game", "Tappable", {}},
        {"Game", "Tapped", {}},
        {"Game", "TappedListener", {{"value", None}}},
        {"Game", "Timer", {{"activeTimers", Both}, {"expiredTimers", Both}}},
        {"Game", "TimerListener", {{"value", None}}},
        {"Game", "TimerRemovedListener", {{"value", None}}},
        {"Game", "TransitionGameState", {{"nextGameStateEntity", WriteOnly}}},
        {"Game", "UniqueId", {{"id", Both}}},
        {"Game", "UnloadScene", {}},
        {"Game", "View", {{"controller", None}}},
        {"Input", "InputData", {{"lastScreenPosition", Both}, {"screenPosition", Both}}},
        {"Input", "InputDown", {}},
        {"Input", "InputPinch", {{"delta", Both}}},
        {"Input", "InputUp", {}},
        {"Input", "InputUpdate", {}},
        {"Meta", "AddEnergy", {{"amount", Both}, {"cost", Both}, {"costCurrency", Both}}},
        {"Meta", "AnyCurrencyListener", {{"value", None}}},
        {"Meta", "AnyDailyRewardListener", {{"value", None}}},
        {"Meta", "AnyDailyShopProductListener", {{"value", None}}},
        {"Meta", "AnyDailyShopProductRemovedListener", {{"value", None}}},
        {"Meta", "AnyEndSessionListener", {{"value", None}}},
        {"Meta", "AnyFreePurchaseCounterListener", {{"value", None}}},
        {"Meta", "AnyHighScoreListener", {{"value", None}}},
        {"Meta", "AnyPlayerLevelListener", {{"value", None}}},
        {"Meta", "AnyScoreListener", {{"value", None}}},
        {"Meta", "AnyShopProductListener", {{"value", None}}},
        {"Meta", "AnyShopProductRemovedListener", {{"value", None}}},
        {"Meta", "AnyTaskProgressionListener", {{"value", None}}},
        {"Meta", "AnyTaskSetListener", {{"value", None}}},
        {"Meta", "AnyTaskSetRemovedListener", {{"value", None}}},
        {"Meta", "AnyTimedShopProductRemovedListener", {{"value", None}}},
        {"Meta", "ClaimDailyRewardChest", {}},
        {"Meta", "ClaimDailyReward", {}},
        {"Meta", "ClaimTaskSetReward", {{"rewardIndex", Both}}},
        {"Meta", "ConfigId", {{"id", Both}}},
        {"Meta", "CurrencyAdded", {{"amount", Both}}},
        {"Meta", "Currency", {{"amount", Both}}},
        {"Meta", "CurrencyListener", {{"value", None}}},
        {"Meta", "CurrencyRechargable", {}},
        {"Meta", "CurrencyRecharge", {{"current", Both}, {"duration", Both}}},
        {"Meta", "CurrencyRechargeListener", {{"value", None}}},
        {"Meta", "CurrencyRechargeRemovedListener", {{"value", None}}},
        {"Meta", "CurrencyRemoved", {{"amount", Both}}},
        {"Meta", "DailyReward", {{"dayIndex", Both}, {"lastClaimedDayIndex", Both}, {"lastClaimedDate", Both}, {"lastClaimedChestIndex", Both}}},
        {"Meta", "DailyShopProduct", {{"id", Both}, {"amount", Both}}},
        {"Meta", "DailyShopProductPurchased", {}},
        {"Meta", "DailyShopProductPurchasedListener", {{"value", None}}},
        {"Meta", "EndSession", {}},
        {"Meta", "EndSessionListener", {{"value", None}}},
        {"Meta", "ExtraEnergyRecharge", {{"value", Both}}},
        {"Meta", "ExtraEnergyRechargeListener", {{"value", None}}},
        {"Meta", "ExtraRechargeLimit", {}},
        {"Meta", "ExtraRechargeLimitListener", {{"value", None}}},
        {"Meta", "FreePurchaseCounter", {{"value", Both}}},
        {"Meta", "FreePurchaseCounterListener", {{"value", None}}},
        {"Meta", "HighScore", {{"value", Both}}},
        {"Meta", "HighScoreListener", {{"value", None}}},
        {"Meta", "InfiniteCurrency", {{"remainingTime", Both}}},
        {"Meta", "InfiniteCurrencyListener", {{"value", None}}},
        {"Meta", "InfiniteCurrencyRemovedListener", {{"value", None}}},
        {"Meta", "PlayerLevel", {{"currentLevel", Both}}},
        {"Meta", "PlayerLevelListener", {{"value", None}}},
        {"Meta", "PlayerMetrics", {{"data", Both}}},
        {"Meta", "PurchaseCurrencyShopProduct", {{"productId", Both}, {"amount", Both}, {"index", Both}}},
        {"Meta", "PurchaseDailyShopProduct", {}},
        {"Meta", "PurchasedProducts", {{"products", Both}}},
        {"Meta", "PurchasedProductsListener", {{"value", None}}},
        {"Meta", "RefreshDailyRewardDay", {}},
        {"Meta", "RefreshingShopProduct", {{"checkTimer", Both}, {"nextRefreshDate", Both}}},
        {"Meta", "RefreshingShopProductListener", {{"value", None}}},
        {"Meta", "RefreshShopProduct", {}},
        {"Meta", "RefreshTaskSet", {}},
        {"Meta", "Score", {{"value", Both}}},
        {"Meta", "ScoreListener", {{"value", None}}},
        {"Meta", "ShopProduct", {}},
        {"Meta", "ShopProductRefreshCompleted", {}},
        {"Meta", "ShopTrigger", {}},
        {"Meta", "Stats", {{"data", Both}}},
        {"Meta", "TaskProgression", {{"currentPoint", Both}, {"claimedRewards", Both}}},
        {"Meta", "TaskProgressionListener", {{"value", None}}},
        {"Meta", "TaskSet", {{"expireTime", Both}}},
        {"Meta", "TimedShopProduct", {{"remainingTime", Both}}},
        {"Meta", "TimedShopProductListener", {{"value", None}}},
        {"Meta", "UniqueId", {{"id", Both}}},
        {"Config", "CurrencyConfig", {{"initialAmount", Both}, {"textSprite", Both}, {"floatingImageAsset", Both}, {"floatingImageTarget", Both}, {"collectSound", Both}, {"shopCategory", Both}}},
        {"Config", "CurrencyRechargeConfig", {{"max", Both}, {"duration", Both}}},
        {"Config", "CurrencyShopProductConfig", {{"cost", ReadOnly}}},
        {"Config", "DailyRewardConfig", {{"unlockLevel", Both}, {"chestDayInterval", Both}, {"chestRewardPool", ReadOnly}, {"dayRewardPool", ReadOnly}}},
        {"Config", "Draggable", {}},
        {"Config", "EnergyConfig", {{"refillCost", Both}, {"refillCostCurrency", Both}, {"adRewardAmount", Both}}},
        {"Config", "ExtraRechargeLimitConfig", {{"value", Both}}},
        {"Config", "FreeShopProductConfig", {{"amount", Both}}},
        {"Config", "GridElementSize", {{"size", Both}}},
        {"Config", "InfiniteCurrencyConfig", {{"flyingObjectAsset", Both}}},
        {"Config", "Info", {{"name", Both}, {"description", Both}, {"image", Both}}},
        {"Config", "InputConfig", {{"touchOffset", Both}, {"tapHelperDuration", Both}}},
        {"Config", "ItemChestConfig", {{"weights", ReadOnly}}},
        {"Config", "NotificationConfig", {{"titles", Both}, {"body", Both}, {"duration", Both}}},
        {"Config", "PlayerLevelConfig", {{"levels", Both}}},
        {"Config", "Prefab", {{"path", Both}}},
        {"Config", "RateConfig", {{"triggerLevel", Both}}},
        {"Config", "ShopCategory", {{"bundles", Both}}},
        {"Config", "ShopConfig", {{"unlockLevel", Both}}},
        {"Config", "ShopCostConfig", {{"currencyId", Both}, {"currencyAmount", Both}}},
        {"Config", "ShopProductConfig", {{"purchaseAmount", Both}, {"content", ReadOnly}, {"trigger", ReadOnly}, {"rewardChestId", Both}}},
        {"Config", "Tag", {{"tags", ReadOnly}}},
        {"Config", "Tappable", {}},
        {"Config", "TaskConfig", {{"description", Both}, {"script", ReadOnly}, {"rewardScript", ReadOnly}, {"isChain", Both}, {"taskAmount", Both}}},
        {"Config", "TasksConfig", {{"rewards", Both}, {"tasks", Both}, {"unlockLevel", Both}, {"expireCron", Both}}},
        {"Config", "TimedShopProductConfig", {{"duration", Both}, {"refreshCron", ReadOnly}}},
        {"Config", "UniqueId", {{"id", Both}}},
        {"Quest", "AnyTaskCompletedListener", {{"value", None}}},
        {"Quest", "AnyTaskListener", {{"value", None}}},
        {"Quest", "AnyTaskSetTaskListener", {{"value", None}}},
        {"Quest", "AnyTaskSetTaskRemovedListener", {{"value", None}}},
        {"Quest", "ChainedTask", {{"currentIndex", Both}}},
        {"Quest", "CompleteTask", {{"viewportPosition", Both}}},
        {"Quest", "ConfigId", {{"id", Both}}},
        {"Quest", "EarnCurrencyTask", {{"currencyId", Both}}},
        {"Quest", "LevelUpTask", {}},
        {"Quest", "LoginTask", {{"lastLoginDate", Both}}},
        {"Quest", "OpenGameTask", {}},
        {"Quest", "ReachLevelTask", {}},
        {"Quest", "SpendCurrencyTask", {{"currencyId", Both}}},
        {"Quest", "TaskCompleted", {}},
        {"Quest", "TaskCompletedListener", {{"value", None}}},
        {"Quest", "Task", {{"current", Both}, {"goal", Both}}},
        {"Quest", "TaskListener", {{"value", None}}},
        {"Quest", "TaskSetTask", {{"setId", Both}}},
        {"Quest", "UniqueId", {{"id", Both}}},
        {"Quest", "UpdateLoginTaskTracker", {}},
    };
    return table;
}

// Turns a row into the registered description of its component, through which the tests create,
// write and read it without naming its C++ type. The context must already be registered, since the
// result of Find is used without a check; the fixture's Contexts member sees to that before a test
// body runs.
const Platform::Ecs::ComponentInfo& InfoOf(const FieldKeys& row) {
    const auto* context = Platform::Ecs::ContextInfo::Find(row.context);
    const int index = context->IndexOf(row.component);
    // A negative index cast to size_t would become a huge subscript, so an unknown component stops
    // here instead. The exception fails the running test and names the row, as in "no component
    // Game.Foo".
    if (index < 0) throw std::runtime_error(std::string("no component ") + row.context + "." + row.component);
    return context->components[static_cast<std::size_t>(index)];
}

// Whether reading the key with a value that fits no field type fails: only a key that is read can.
bool ReadsKey(const Platform::Ecs::ComponentInfo& info, const char* key) {
    // A fresh component for each probe, so a read that fails halfway cannot affect the next key.
    const auto component = info.create();
    try {
        // The object holds one key whose value is [[[]]], an array nested three deep. This suits
        // neither a number, a string, a vector nor a list of these, so a field that converts it
        // must throw. The other members are absent, and the probe counts on absent members being
        // skipped quietly: if they threw, "targetEntity" of Move would look as if it were read. A
        // new field type that accepts such nesting would need another value here.
        info.read(Platform::Json::Json{{key, Platform::Json::Json::array({Platform::Json::Json::array({Platform::Json::Json::array()})})}},
                  *component);
    } catch (const std::exception&) {
        // Which exception arrives does not matter, as conversion errors differ between field
        // types. One not derived from std::exception would escape and fail the test.
        return true;
    }
    // No exception means that no reader looked at the key, so the unsuitable value was ignored.
    return false;
}

// Gives each test registered context information to look up. No entities are made: the tests work
// on detached components from create().
class ComponentFieldKeys : public ::testing::Test {
protected:
    Contexts contexts;  // registers every context's information
};

// Guards the table itself. The other tests walk only the rows that exist here, so a component
// without a row would escape them; this comparison with the registered names makes adding,
// dropping or reordering a component fail until the table follows.
TEST_F(ComponentFieldKeys, TheTableCoversEveryComponentOfEveryContextInIndexOrder) {
    // Effect is left out because it has no components and so could have no rows.
    for (const char* context : {"Game", "Input", "Meta", "Config", "Quest"}) {
        // Collects the row names of this context in table order, which must equal index order. For
        // Input that is InputData, InputDown, InputPinch, InputUp, InputUpdate.
        std::vector<std::string> golden;
        for (const auto& row : Golden())
            if (std::string(row.context) == context) golden.push_back(row.component);
        // A fatal assertion, since the next line dereferences the same pointer.
        ASSERT_NE(Platform::Ecs::ContextInfo::Find(context), nullptr) << context;
        EXPECT_EQ(Platform::Ecs::ContextInfo::Find(context)->componentNames, golden) << context;
    }
    // Catches a row whose context is none of the five, which the loop above would pass over
    // silently. The sum is 62 Game + 5 Input + 69 Meta + 27 Config + 20 Quest = 183.
    EXPECT_EQ(Golden().size(), 183u);
}

// Writes a newly created component and compares the keys that come out with the table. An extra
// key fails just as a missing one does, so None and ReadOnly members are shown to stay out of the
// output.
TEST_F(ComponentFieldKeys, EveryComponentWritesItsStoredKeysInOrder) {
    for (const auto& row : Golden()) {
        const auto& info = InfoOf(row);
        // Starts as an empty object and not as a null value, so a flag that writes nothing still
        // leaves an object behind.
        Platform::Json::Json json = Platform::Json::Json::object();
        info.write(*info.create(), json);
        std::vector<std::string> written, expected;
        // The keys are taken in the object's own iteration order. The comparison therefore needs
        // an object type that keeps the order of writing: MoveCamera expects startPosition first,
        // while a sorted object would give currentDuration first.
        for (auto it = json.begin(); it != json.end(); ++it) written.push_back(it.key());
        // Skips ReadOnly and None. For ShopProductConfig this leaves purchaseAmount and
        // rewardChestId, with content and trigger dropped from between them.
        for (const auto& key : row.keys)
            if (key.stored == Both || key.stored == WriteOnly) expected.push_back(key.name);
        EXPECT_EQ(written, expected) << row.context << "." << row.component;
    }
}

// Probes one key at a time, so two fields with swapped or misspelled names cannot hide behind each
// other. It checks both directions: stored keys must be read, and WriteOnly and None keys must be
// ignored.
TEST_F(ComponentFieldKeys, EveryStoredKeyIsReadUnderItsOwnName) {
    for (const auto& row : Golden()) {
        const auto& info = InfoOf(row);
        // A flag has no keys, so this loop does nothing for it.
        for (const auto& key : row.keys)
            EXPECT_EQ(ReadsKey(info, key.name), key.stored == Both || key.stored == ReadOnly) << row.context << "." << row.component << "." << key.name;
    }
}

// Sends each component through write, read and write again and compares the two outputs. Comparing
// JSON avoids the need for an equality operator on every component. Only the values of a new
// component make the trip, so this shows that what the writer emits for them is acceptable to the
// reader, not that every possible value survives.
TEST_F(ComponentFieldKeys, WrittenValuesReadBackUnchanged) {
    for (const auto& row : Golden()) {
        const auto& info = InfoOf(row);
        Platform::Json::Json written = Platform::Json::Json::object();
        info.write(*info.create(), written);
        // A second, separate component, so that values can reach it only through the JSON.
        const auto copy = info.create();
        // The input includes WriteOnly keys such as nextGameStateEntity, which the reader has to
        // pass over without failing.
        info.read(written, *copy);
        Platform::Json::Json again = Platform::Json::Json::object();
        info.write(*copy, again);
        // ReadOnly members appear in neither object, so a loss there would not show here; the key
        // probe covers them.
        EXPECT_EQ(again, written) << row.context << "." << row.component;
    }
}

}  // namespace
