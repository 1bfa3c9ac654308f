// Recharge timers, unlimited use running down, energy refills and the energy view model.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "meta/currency/CurrencyExtensions.h"
#include "meta/currency/CurrencyFlyingObjectData.h"
#include "meta/currencyview/CurrencyViewModel.h"
#include "meta/recharge/AddEnergySystem.h"
#include "meta/recharge/CurrencyConfigHooks.h"
#include "meta/recharge/CurrencyRechargeSystem.h"
#include "meta/recharge/EnergyViewModel.h"
#include "meta/recharge/InfiniteCurrencyTimerSystem.h"
#include "meta/recharge/StartCurrencyRechargeSystem.h"
#include "platform/ecs/Group.h"
#include "platform/engine/GameObject.h"
#include "shell/config/ConfigLoadException.h"
#include "shell/config/ConfigManager.h"
#include "shell/services/ITimeService.h"
#include "tests/meta/MetaGameFixture.h"
#include "tests/meta/MetaUIFixture.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/screens/CurrencyPanel.h"
#include "ui/shop/ShopPopup.h"
#include "ui/widgets/UiKit.h"
#include "world/config/ConfigEntity.h"
#include "world/contexts/AfterReadHooks.h"
#include "world/contexts/Contexts.h"
#include "world/meta/MetaContext.h"
#include "world/meta/MetaEntity.h"
#include "world/meta/MetaListeners.h"
#include "world/meta/MetaMatcher.h"

namespace {

// A clock moved by hand: the timers advance by whatever a test puts in delta, and Now() stays at a
// default DateTime.
class ManualTime : public ITimeService {
public:
    float delta = 0;
    Platform::DateTime Now() override { return {}; }
    float DeltaTime() override { return delta; }
};

// One recorder for three listener interfaces, each registered on the entity by its own call. The
// entity is given its raw address, so a test must remove it again before the recorder goes out of
// scope.
class Reports : public ICurrencyRechargeListener, public IInfiniteCurrencyListener, public IInfiniteCurrencyRemovedListener {
public:
    std::vector<float> recharge;
    std::vector<double> infinite;
    int ended = 0;
    // Keeps the elapsed seconds and drops the other float, as the tests count reports and do not
    // check that value.
    void OnCurrencyRecharge(MetaEntity*, float current, float) override { recharge.push_back(current); }
    void OnInfiniteCurrency(MetaEntity*, double remaining) override { infinite.push_back(remaining); }
    void OnInfiniteCurrencyRemoved(MetaEntity*) override { ++ended; }
};

// Runs the four energy systems by hand on a manual clock, on top of the UI fixture. Tests change
// balances or components, call Pass, and then read the result from the energy entity, the context
// or the flying-object module.
class RechargeSystemsTest : public MetaUIFixture {
protected:
    void SetUp() override {
        MetaUIFixture::SetUp();
        Contexts& contexts = Contexts::sharedInstance();
        start = std::make_unique<StartCurrencyRechargeSystem>(contexts);
        // The systems keep a pointer to the clock. The clock is declared before them, so it is
        // destroyed after them.
        recharge = std::make_unique<CurrencyRechargeSystem>(contexts, &time);
        infinite = std::make_unique<InfiniteCurrencyTimerSystem>(contexts, &time);
        addEnergy = std::make_unique<AddEnergySystem>(contexts);
        recharge->Initialize();
        infinite->Initialize();
        energy = Currency("energy");
    }
    void TearDown() override {
        // Hooks are registered statically and would outlive the test that adds them, so the
        // recharge config's hook is taken off after each test.
        AfterReadHooks::Unregister<CurrencyRechargeConfigComponent>();
        // These two systems are released before the base class tears down what they were built on.
        start.reset();
        addEnergy.reset();
        MetaUIFixture::TearDown();
    }
    // One pass of the four systems and the event systems, `delta` seconds of game time.
    void Pass(float delta) {
        time.delta = delta;
        // Starting comes before advancing, so a timer that is due exists by the end of the same
        // pass. Tests call Pass(0) first to get that timer without any time counted on it.
        start->Execute();
        recharge->Execute();
        infinite->Execute();
        addEnergy->Execute();
        // Runs last, so listeners and view models hear of the changes made by the systems in this
        // same pass.
        events->Execute();
    }
    static void Configure(float max, float duration) {
        // Overrides the loaded energy settings. Tests that skip this call work with the loaded
        // ones, whose duration is 1800 seconds.
        ConfigManager::GetConfig("energy")->ReplaceCurrencyRechargeConfig(max, duration);
    }

    ManualTime time;
    std::unique_ptr<StartCurrencyRechargeSystem> start;
    std::unique_ptr<CurrencyRechargeSystem> recharge;
    std::unique_ptr<InfiniteCurrencyTimerSystem> infinite;
    std::unique_ptr<AddEnergySystem> addEnergy;
    MetaEntity* energy = nullptr;
};

TEST_F(RechargeSystemsTest, ALongFrameGrantsEveryWholeUnitAndKeepsTheRest) {
    Configure(5, 300);
    CurrencyExtensions::SetCurrency(meta(), "energy", 1);
    Pass(0);
    ASSERT_TRUE(energy->hasCurrencyRecharge()) << "below the maximum a timer starts";
    EXPECT_EQ(energy->currencyRecharge()->current, 0);
    // 650 seconds at 300 per unit make 2 whole units, 600 seconds, with 50 left over. The balance
    // goes from 1 to 3, still below 5, so the timer goes on from 50 instead of 0.
    Pass(650);
    EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "energy"), 3);
    ASSERT_TRUE(energy->hasCurrencyRecharge());
    EXPECT_FLOAT_EQ(energy->currencyRecharge()->current, 50);
}

TEST_F(RechargeSystemsTest, ReachingTheMaximumStopsTheTimerAndTheCounterShowsFull) {
    Configure(5, 300);
    CurrencyExtensions::SetCurrency(meta(), "energy", 4);
    Platform::GameObject* go = UiKit::Node(nullptr, "Lives");
    // The object is inactive while the component is added, so the currency id is already set when
    // the object becomes active.
    go->SetActive(false);
    auto* counter = go->AddComponent<CurrencyViewModel>();
    counter->currencyId = "energy";
    go->SetActive(true);
    Pass(0);
    Pass(10);
    // The counter shows the time left, not the time passed: 300 less 10 is 290 seconds, or 04:50.
    EXPECT_EQ(counter->Time, "04:50");
    // 1010 seconds would pay for 3 units, but just one fits between 4 and 5. The surplus time is
    // dropped together with the timer.
    Pass(1000);
    EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "energy"), 5) << "never above the maximum";
    EXPECT_FALSE(energy->hasCurrencyRecharge());
    EXPECT_EQ(counter->Time, "Full");

    // A spend below the maximum starts a new timer at 0; a purchase up to it stops it again.
    CurrencyExtensions::SpendCurrency(meta(), "energy", 2);
    Pass(0);
    ASSERT_TRUE(energy->hasCurrencyRecharge());
    EXPECT_EQ(energy->currencyRecharge()->current, 0);
    CurrencyExtensions::AddCurrency(meta(), "energy", 7);
    Pass(0);
    EXPECT_FALSE(energy->hasCurrencyRecharge());
    go->SetActive(false);
}

TEST_F(RechargeSystemsTest, ExtraLimitsRaiseTheMaximum) {
    Configure(5, 300);
    CurrencyExtensions::SetCurrency(meta(), "energy", 5);
    // Both extras add to the configured maximum: the flag brings 10 and the component its own
    // value of 2, so the limit is 17.
    energy->isExtraRechargeLimit(true);  // +10 from the configuration
    energy->AddExtraEnergyRecharge(2);
    Pass(0);
    ASSERT_TRUE(energy->hasCurrencyRecharge()) << "5 is below 5 + 10 + 2";
    // Time for 20 units, of which 12 fit between 5 and 17. The balance therefore stops at the
    // raised limit, not at the configured 5 and not at 25.
    Pass(300 * 20);
    EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "energy"), 17);
    EXPECT_FALSE(energy->hasCurrencyRecharge());
}

TEST_F(RechargeSystemsTest, TimersReportAtMostOncePerWholeSecond) {
    Configure(5, 300);
    CurrencyExtensions::SetCurrency(meta(), "energy", 1);
    Pass(0);
    Reports reports;
    // Added after the pass that started the timer, so the report of that start is not counted.
    energy->AddCurrencyRechargeListener(&reports);
    // Twelve passes of a quarter second cross the whole seconds 1, 2 and 3, which gives three
    // reports, not twelve. Quarters are exact in binary, so no rounding shifts a crossing.
    for (int i = 0; i < 12; ++i) Pass(0.25f);  // 3 s
    EXPECT_EQ(reports.recharge.size(), 3u);

    CurrencyExtensions::AddInfiniteCurrency(meta(), "energy", 1.5f);
    energy->AddInfiniteCurrencyListener(&reports);
    energy->AddInfiniteCurrencyRemovedListener(&reports);
    // Adding the component raises a report of its own. It is delivered here and then cleared, so
    // that what follows counts just the running down.
    events->Execute();
    reports.infinite.clear();
    // The time left goes 1.5, 1.0, 0.5, 0. From 1.5 to 1.0 the whole second stays 1 and nothing is
    // reported; at 0.5 it drops to 0 and is. Reaching 0 removes the component and calls the
    // removed listener instead. The fourth pass finds nothing left, so the end is reported once.
    for (int i = 0; i < 4; ++i) Pass(0.5f);
    EXPECT_EQ(reports.infinite, (std::vector<double>{0.5})) << "only the pass that went below 1 s reports";
    EXPECT_EQ(reports.ended, 1);
    EXPECT_FALSE(energy->hasInfiniteCurrency());
    energy->RemoveCurrencyRechargeListener(&reports);
    energy->RemoveInfiniteCurrencyListener(&reports);
    energy->RemoveInfiniteCurrencyRemovedListener(&reports);
}

TEST_F(RechargeSystemsTest, DurationsThatAreNotAboveZeroAreRefusedOrRestarted) {
    // The duration check runs as a hook after a config is read, so it has to be registered before
    // the loads below.
    CurrencyConfigHooks::Register();
    for (const char* duration : {"0", "-5"}) {
        try {
            ConfigManager::LoadJsonData(std::string(R"({"lives2": {"CurrencyRechargeConfig": {"max": 5, "duration": )") +
                                        duration + "}}}");
            ADD_FAILURE() << "accepted " << duration;
        } catch (const ConfigLoadException& e) {
            // The message must name the config entry as well as the rule, so that whoever edits
            // the data can find the entry.
            EXPECT_NE(std::string(e.what()).find("lives2.CurrencyRechargeConfig"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("duration must be above 0"), std::string::npos) << e.what();
        }
    }
    // A saved timer with a broken duration starts over from the configuration.
    CurrencyExtensions::SetCurrency(meta(), "energy", 1);
    // 120 seconds passed against a duration of 0 give no usable number of units. The pass must
    // restart the timer without granting, so the balance stays at 1.
    energy->AddCurrencyRecharge(120, 0);
    Pass(5);
    ASSERT_TRUE(energy->hasCurrencyRecharge());
    EXPECT_EQ(energy->currencyRecharge()->duration, 1800);
    // The pass that restarts the timer does not count its own 5 seconds.
    EXPECT_EQ(energy->currencyRecharge()->current, 0);
    EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "energy"), 1);
    // A timer or unlimited use that is not finite never ends: it starts over, or ends.
    energy->ReplaceCurrencyRecharge(std::nanf(""), 1800);
    energy->AddInfiniteCurrency(std::numeric_limits<double>::infinity());
    Pass(5);
    EXPECT_EQ(energy->currencyRecharge()->current, 0);
    EXPECT_FALSE(energy->hasInfiniteCurrency());
    EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "energy"), 1);
}

TEST_F(RechargeSystemsTest, RefillRequestsGrantFreeOrPaidEnergyOnceAndAreDropped) {
    // Above the maximum of 5 from the start, to show that a refill, unlike the timer, is not held
    // back by it.
    CurrencyExtensions::SetCurrency(meta(), "energy", 9);
    CurrencyExtensions::SetCurrency(meta(), "diamond", 25);
    meta().CreateEntity()->AddAddEnergy(0, 0, "");  // free, the configured maximum
    Pass(0);
    // An amount of 0 stands for the configured maximum, 5, and is added to the 9 already there.
    EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "energy"), 14) << "5 more even above the maximum";
    const auto* coins = module->GetFlyingObjectsWithId("Prefabs/UI/FlyingObjects/Energy");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->size(), 5u);

    // The arguments are the amount, the price and the currency it is paid in: 14 plus 25 energy is
    // 39, and 25 less 20 diamonds is 5.
    meta().CreateEntity()->AddAddEnergy(25, 20, "diamond");
    Pass(0);
    EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "energy"), 39);
    EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "diamond"), 5);
    // The list still holds the 5 coins of the first refill, so the second added 20. A grant flies
    // as at most 20 coins, and larger amounts are spread evenly over them.
    ASSERT_EQ(coins->size(), 25u);
    EXPECT_FLOAT_EQ(dynamic_cast<CurrencyFlyingObjectData*>(coins->back().get())->currencyAmount, 1.25f)
        << "25 energy as 20 coins of 1.25";

    meta().CreateEntity()->AddAddEnergy(5, 20, "diamond");  // 5 diamonds left: not affordable
    Pass(0);
    EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "energy"), 39);
    EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "diamond"), 5);
    // The request that could not be paid is gone too, so it cannot be granted later when the
    // diamonds are there.
    EXPECT_EQ(meta().GetGroup(MetaMatcher::AddEnergy()).count(), 0) << "every request is dropped";
}

TEST_F(RechargeSystemsTest, EnergyCoinsBurstFromAroundTheScreensCentre) {
    // 7 is under the limit of 20 coins, so there is one coin for each unit and each carries 1.
    meta().CreateEntity()->AddAddEnergy(7, 0, "");
    Pass(0);
    const auto* coins = module->GetFlyingObjectsWithId("Prefabs/UI/FlyingObjects/Energy");
    ASSERT_NE(coins, nullptr);
    ASSERT_EQ(coins->size(), 7u);
    for (const auto& coin : *coins) {
        const auto* data = dynamic_cast<const CurrencyFlyingObjectData*>(coin.get());
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->currencyId, "energy");
        EXPECT_FLOAT_EQ(data->currencyAmount, 1.f);
        EXPECT_EQ(data->targetId, ConfigManager::GetConfig("energy")->currencyConfig()->floatingImageTarget);
        EXPECT_EQ(data->layer, "Default");
        EXPECT_FLOAT_EQ(data->scale, 1.f);
        const float dx = data->startViewportPosition.x - 0.5f;
        const float dy = data->startViewportPosition.y - 0.5f;
        // Positions are in viewport units, where 0.5, 0.5 is the centre. Coins start within a
        // radius of 0.075 around it, and the small extra allows for float rounding.
        EXPECT_LE(std::sqrt(dx * dx + dy * dy), 0.075f + 1e-6f);
        EXPECT_EQ(data->startViewportPosition.z, 0.f);
    }
}

TEST_F(RechargeSystemsTest, TheEnergyViewModelPricesAndRequestsRefills) {
    Platform::GameObject* go = UiKit::Node(nullptr, "Refill");
    go->SetActive(false);
    auto* viewModel = go->AddComponent<EnergyViewModel>();
    go->SetActive(true);
    EXPECT_EQ(viewModel->RefillCost, "<sprite name=\"diamond\"> 20");
    EXPECT_EQ(viewModel->AdRewardAmount, 1);

    // One diamond short of the price of 20. No request may be made, and the later call with
    // exactly 20 must go through.
    CurrencyExtensions::SetCurrency(meta(), "diamond", 19);
    viewModel->Refill();  // not affordable: the shop is asked for instead
    EXPECT_EQ(meta().GetGroup(MetaMatcher::AddEnergy()).count(), 0);
    // Gives the popup time to open before it is looked up.
    Seconds(0.5f);
    ASSERT_TRUE(Open("shop_popup"));
    auto* shop = Platform::Object::FindObjectOfType<ShopPopup>(false);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->Properties()->source, "refill");
    shop->Close();
    Seconds(0.5f);
    CurrencyExtensions::SetCurrency(meta(), "diamond", 20);
    viewModel->Refill();
    // An ad that earned no reward must add no request, so the two found below come from Refill and
    // from the rewarded ad.
    EnergyViewModel::OnReward(false);
    EnergyViewModel::OnReward(true);
    std::vector<MetaEntity*> requests;
    meta().GetGroup(MetaMatcher::AddEnergy()).GetEntities(requests);
    // No pass runs after the calls, so the requests are still in the group. The checks below rely
    // on the refill, made first, also coming first in the list.
    ASSERT_EQ(requests.size(), 2u);
    // Refill sends -1 in place of a fixed count and names diamonds as the price, while the ad's
    // reward asks for 1 unit and names no currency.
    EXPECT_EQ(requests[0]->addEnergy()->amount, -1);
    EXPECT_EQ(requests[0]->addEnergy()->costCurrency, "diamond");
    EXPECT_EQ(requests[1]->addEnergy()->amount, 1);
    EXPECT_TRUE(requests[1]->addEnergy()->costCurrency.empty());
}

TEST_F(RechargeSystemsTest, TheCurrencyIconsOpenTheShopFromTheCurrencyIcon) {
    auto* counter = UiKit::Node(nullptr, "Counter")->AddComponent<CurrencyViewModel>();
    auto* panel = UiKit::Node(nullptr, "Panel")->AddComponent<CurrencyPanel>();
    // Both ways into the shop go through the same checks. Two lambdas have different types, so
    // they are wrapped in std::function to share one list.
    for (const auto& open : {std::function<void()>([counter] { counter->OpenShop(); }),
                             std::function<void()>([panel] { panel->OpenShop(); })}) {
        open();
        Seconds(0.5f);
        ASSERT_TRUE(Open("shop_popup"));
        auto* shop = Platform::Object::FindObjectOfType<ShopPopup>(false);
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->Properties()->source, "currency_icon");
        // Closed and given time to go away, so that the second round finds the popup it opened
        // itself and not this one.
        shop->Close();
        Seconds(0.5f);
    }
}

// A paid refill reports what it spent and what it granted, both as an energy refill.
class EnergyRefillAnalyticsTest : public MetaGameFixture {};

TEST_F(EnergyRefillAnalyticsTest, APaidRefillReportsTheSpendAndTheEarnAsAnEnergyRefill) {
    AddEnergySystem system(Contexts::sharedInstance());
    CurrencyExtensions::SetCurrency(meta(), "diamond", 25);
    // Drops whatever was recorded while the balance was set, so the counts below belong to the
    // refill alone.
    ClearEvents();
    meta().CreateEntity()->AddAddEnergy(5, 20, "diamond");
    system.Execute();
    const auto spent = Events("econ_spend");
    const auto earned = Events("econ_earn");
    ASSERT_EQ(spent.size(), 1u);
    ASSERT_EQ(earned.size(), 1u);
    // The whole parameter text is compared, order included. Both events name energy as the item,
    // but the spend carries the 20 diamonds paid and the earn the 5 energy granted.
    EXPECT_EQ(spent[0].parameters, "{currency : diamond}, {type : energy_refill}, {item_id : energy}, {amount : 20}");
    EXPECT_EQ(earned[0].parameters, "{currency : energy}, {type : energy_refill}, {item_id : energy}, {amount : 5}");

    // Without this the paid refill's two events would still be found after the free one.
    ClearEvents();
    meta().CreateEntity()->AddAddEnergy(5, 0, "");  // free: an ad's reward, no event data
    system.Execute();
    EXPECT_TRUE(Events("econ_spend").empty());
    EXPECT_TRUE(Events("econ_earn").empty());
}

}  // namespace
