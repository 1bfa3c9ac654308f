// The daily-reward, level-up and task views on the real "UI" scene: what the view models
// publish, that previews show what the claims grant, and screenshots of the two popups in both
// themes (written to <build>/screenshots/).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "framework/pools/ListController.h"
#include "framework/script/ZeltScript.h"
#include "meta/ProgressionParseSteps.h"
#include "meta/currency/AddCurrencyZeltScriptFunction.h"
#include "meta/currency/CurrencyExtensions.h"
#include "meta/daily/DailyRewardCellViewModels.h"
#include "meta/daily/DailyRewardSystems.h"
#include "meta/daily/DailyRewardsViewModel.h"
#include "meta/level/PlayerLevelUpSystem.h"
#include "meta/rewards/RewardPass.h"
#include "meta/rewards/RewardViewModel.h"
#include "meta/tasks/TaskChainFunctions.h"
#include "meta/tasks/TaskSetExtensions.h"
#include "meta/tasks/TaskSystems.h"
#include "meta/tasks/TaskViewModels.h"
#include "platform/core/WallClock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/config/ConfigManager.h"
#include "tests/meta/MetaGameFixture.h"
#include "tests/meta/MetaUIFixture.h"
#include "tests/meta/tasks/TaskFixture.h"
#include "ui/flying/FlyingObjectData.h"
#include "ui/flying/FlyingObjectEventArgs.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/framework/UIControlModule.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIPopupQueueModule.h"
#include "ui/screens/LevelUpPopup.h"
#include "ui/screens/ProgressionLayouts.h"
#include "ui/views/UIViews.h"
#include "ui/widgets/UiKit.h"
#include "ui/widgets/UiPalette.h"
#include "world/contexts/Contexts.h"
#include "world/contexts/ContextsExtensions.h"
#include "world/contexts/EntityValue.h"
#include "world/events/MetaEventSystems.h"

namespace {

namespace fs = std::filesystem;
using Platform::DateTime;
using Platform::DateTimeKind;
using Zelt::Framework::Utils::ZeltScript::ZeltScript;
using Zelt::UI::UIListBinder;
using State = DailyRewardExtensions::State;

DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc);
}

// Puts the progression views on the UI scene with the game's own reward and level configuration,
// under a clock that stands still until a test moves it. View models publish during frames, so a
// change of state needs at least one frame before it is compared.
class ProgressionScreensTest : public MetaUIFixture {
protected:
    void SetUp() override {
        // The clock is installed before the base fixture builds the scene, so that whatever reads
        // the time during setup already gets this one. TearDown goes the other way round.
        clock = std::make_shared<Platform::ManualWallClock>(Utc(2024, 3, 10, 22, 58, 30).Ticks(), Platform::TimeSpan());
        scope = std::make_unique<Platform::ScopedWallClock>(clock);
        MetaUIFixture::SetUp();
        ZeltScript::AddFunction<AddCurrencyZeltScriptFunction>("AddCurrency");
        ProgressionParseSteps::Register();
        ConfigManager::LoadJsonData(MetaGameFixture::ConfigText("DailyRewards.json"));
        ConfigManager::LoadJsonData(MetaGameFixture::ConfigText("PlayerLevels.json"));
        meta().SetPlayerLevel(1);
    }
    void TearDown() override {
        MetaUIFixture::TearDown();
        scope.reset();
    }
    void SetNow(const DateTime& t) { clock->SetUtcNowTicks(t.Ticks()); }
    void SetReward(int day, int lastDay, int lastChest) {
        // The last claim date is reset along with the indexes, and the frame lets the open screen
        // publish the new state before the caller reads it.
        meta().ReplaceDailyReward(day, lastDay, DateTime::MinValue(), lastChest);
        Frames(1);
    }
    static std::vector<int> Ints(const Zelt::UI::BindingList& list) {
        std::vector<int> out;
        for (const auto& v : list) out.push_back(v.As<std::int32_t>());
        return out;
    }
    // Gives the popup half a second to open before looking for its view model. The result can be
    // null, so callers assert it first.
    DailyRewardsViewModel* DailyScreen() {
        UIViews::Popup::DailyReward.Show();
        Seconds(0.5f);
        return Platform::Object::FindObjectOfType<DailyRewardsViewModel>(false);
    }
    // Starts and stops the renderer around each pair of pictures, so tests that take none run
    // without it. An ASSERT in this helper leaves the helper but not the calling test.
    void Shot(const std::string& name) {
        ASSERT_TRUE(Platform::Render::Renderer::Initialize());
        const fs::path shots = fs::path(TESSERA_BINARY_DIR) / "screenshots";
        fs::create_directories(shots);
        for (const char* theme : {"light", "dark"}) {
            UiPalette::Use(theme);
            // The frames let the views take on the new palette before the capture; without them
            // the picture could still show the previous theme.
            Frames(2);
            Platform::Render::RenderTexture target(Platform::Screen::width(), Platform::Screen::height());
            auto image = target.Capture(UiPalette::Get("background"));
            EXPECT_TRUE(image.SavePNG((shots / (name + "_" + theme + ".png")).string())) << name << " " << theme;
        }
        UiPalette::Use("light");
        Platform::Render::Renderer::Shutdown();
    }

    // Every picture and text shown under `card` lies inside it.
    static void ExpectInside(Platform::GameObject* card) {
        ASSERT_NE(card, nullptr);
        // Layout is brought up to date first, because corners read before that could belong to an
        // older arrangement.
        Platform::Ui::Canvas::ForceUpdateCanvases();
        Platform::float3 outer[4];
        UiKit::RectOf(card)->GetWorldCorners(outer);
        std::vector<Platform::GameObject*> tree;
        card->CollectTree(tree, false);
        int checked = 0;
        for (Platform::GameObject* go : tree) {
            auto* graphic = go->GetComponent<Platform::Ui::Graphic>();
            // Hidden graphics may lie anywhere, and the card itself is the frame being measured
            // against.
            if (!graphic || !go->activeInHierarchy() || go == card) continue;
            Platform::float3 c[4];
            graphic->rectTransform()->GetWorldCorners(c);
            const float tol = 0.5f;
            // Corner 0 holds the smallest x and y and corner 2 the largest, so these two are
            // enough for an upright rectangle. Half a unit of tolerance absorbs rounding in the
            // layout.
            EXPECT_TRUE(c[0].x >= outer[0].x - tol && c[0].y >= outer[0].y - tol && c[2].x <= outer[2].x + tol &&
                        c[2].y <= outer[2].y + tol)
                << go->name() << " under " << go->transform()->parent()->gameObject()->name() << " sticks out";
            ++checked;
        }
        // A card that came up empty or hidden would pass the loop without one comparison; the
        // minimum count turns that into a failure.
        EXPECT_GT(checked, 20);
    }

    // Every cell named `cell` under `root` shows at least one reward line of its preview.
    static void ExpectContents(Platform::GameObject* root, const std::string& cell, int cells) {
        std::vector<Platform::GameObject*> tree;
        root->CollectTree(tree, false);
        int found = 0;
        for (Platform::GameObject* go : tree) {
            if (go->name() != cell) continue;
            ++found;
            Platform::Transform* rewards = go->transform()->Find("Rewards");
            ASSERT_NE(rewards, nullptr) << cell;
            int lines = 0;
            // A bool adds 0 or 1, so this counts the active lines. Inactive children stay in the
            // list and must not count as contents.
            for (int i = 0; i < rewards->childCount(); ++i) lines += rewards->GetChild(i)->gameObject()->activeSelf();
            EXPECT_GT(lines, 0) << cell << " " << found << " shows what it holds";
        }
        // The exact count also catches cells that were not created, which the loop alone would
        // pass over.
        EXPECT_EQ(found, cells) << cell;
    }

    std::shared_ptr<Platform::ManualWallClock> clock;
    std::unique_ptr<Platform::ScopedWallClock> scope;
};

TEST_F(ProgressionScreensTest, DailyScreenShowsTheWeekThePageOfChestsAndTheTimeLeft) {
    meta().SetDailyReward(0, -1, DateTime::MinValue(), 0);
    DailyRewardsViewModel* screen = DailyScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsUnlocked);
    EXPECT_EQ(screen->CurrentDay, 1);
    // From 22:58:30 to midnight are 1 hour, 1 minute and 30 seconds; the text shows the two
    // largest units and drops the seconds.
    EXPECT_EQ(screen->RemainingTime, "1h 1m");
    ASSERT_EQ(screen->Rewards->size(), 7u);
    // An entry wraps its value together with the index of the template to use. The value is the
    // day index counted from 0, so the seventh day holds 6.
    auto last = screen->Rewards->back().As<std::shared_ptr<UIListBinder::ListBindingIndexData>>();
    EXPECT_EQ(last->index, 1) << "the seventh day has its own template";
    EXPECT_EQ(last->data.As<std::int32_t>(), 6);

    // Index 34 is day 35, which completes the page: 35 / 7 = 5 chests and a progress of 35 / 35 =
    // 1. The page must stay although its last chest is claimed.
    SetReward(34, 34, 5);
    EXPECT_EQ(Ints(*screen->Chests), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_FLOAT_EQ(screen->ChestProgression, 1.0f);
    // One day further the page turns to chests 6 to 10 and the progress starts over, with 1 of its
    // 35 days done: 1 / 35 = 0.028571.
    SetReward(35, 34, 5);
    EXPECT_EQ(Ints(*screen->Chests), (std::vector<int>{6, 7, 8, 9, 10}));
    EXPECT_NEAR(screen->ChestProgression, 0.028571f, 1e-5f);
    EXPECT_EQ(screen->CurrentDay, 36);
    EXPECT_EQ(
        screen->Rewards->front().As<std::shared_ptr<UIListBinder::ListBindingIndexData>>()->data.As<std::int32_t>(), 35)
        << "week 5 starts at day 35";

    SetNow(Utc(2024, 3, 11));
    Frames(1);
    EXPECT_EQ(screen->RemainingTime, "1d") << "at midnight a whole day is left";
}

TEST_F(ProgressionScreensTest, LockedScreenWithoutDailyReward) {
    // The fixture leaves the daily reward component out, so the screen has to open without one.
    DailyRewardsViewModel* screen = DailyScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->IsUnlocked);
}

TEST_F(ProgressionScreensTest, DayAndChestPreviewsShowWhatTheClaimGrants) {
    meta().SetDailyReward(0, -1, DateTime::MinValue(), 0);
    Frames(1);
    // The two cells stand on bare objects outside the screen, which keeps the comparison to what
    // Initialize() publishes.
    auto* cell = Platform::GameObject::Create("Cell")->AddComponent<DailyRewardViewModel>();
    auto* chest = Platform::GameObject::Create("Chest")->AddComponent<DailyRewardChestViewModel>();
    DailyRewardSystems systems(Contexts::sharedInstance());
    // Two full weeks take in the wrap from day index 6 to 7. In each round the preview is read
    // before the claim, as it would be by a player.
    for (int day = 0; day < 14; ++day) {
        cell->Initialize(Platform::Value(day));
        Platform::OrderedMap<std::string, double> shown;
        for (const auto& v : *cell->Rewards) {
            auto entry = v.As<std::shared_ptr<RewardViewModel::Entry>>();
            // A reward can list the same currency more than once, so amounts are added per id
            // before being compared with the change of balance.
            shown.GetOrAdd(entry->first) += entry->second->amount;
        }
        std::map<std::string, double> before;
        for (const auto& [id, amount] : shown) before[id] = CurrencyExtensions::GetCurrency(meta(), id);
        // Marking the previous day as claimed leaves exactly this day open, so the claim pays this
        // one reward and the balance changes by nothing else.
        meta().ReplaceDailyReward(day, day - 1, DateTime::MinValue(), 0);
        meta().dailyRewardEntity()->isClaimDailyReward(true);
        systems.Execute();
        for (const auto& [id, amount] : shown)
            EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), id), before[id] + amount) << "day " << day << " " << id;
        cell->Destroy();
    }
    // The chest pool has three variants: each chest's preview is the variant its claim grants.
    std::set<std::string> variants;
    for (int number = 1; number <= 6; ++number) {
        // Chest n is reached at day index 7n - 1, for example index 20 for chest 3. With n - 1
        // chests claimed just one is due, so the balance change belongs to the chest previewed.
        meta().ReplaceDailyReward(number * 7 - 1, number * 7 - 1, DateTime::MinValue(), number - 1);
        chest->Initialize(Platform::Value(number));
        EXPECT_EQ(chest->Day, number * 7);
        EXPECT_EQ(chest->CurrentState, State::Claimable) << "chest " << number;
        std::map<std::string, double> shown, before;
        std::string variant;
        for (const auto& v : *chest->Rewards) {
            auto entry = v.As<std::shared_ptr<RewardViewModel::Entry>>();
            shown[entry->first] += entry->second->amount;
            // A variant is identified here by the currencies it lists, in order. Two variants that
            // differ in amounts alone would count as one.
            variant += entry->first + " ";
        }
        ASSERT_FALSE(shown.empty()) << "chest " << number;
        variants.insert(variant);
        for (const auto& [id, amount] : shown) before[id] = CurrencyExtensions::GetCurrency(meta(), id);
        meta().dailyRewardEntity()->isClaimDailyRewardChest(true);
        systems.Execute();
        EXPECT_EQ(meta().dailyReward()->lastClaimedChestIndex, number);
        for (const auto& [id, amount] : shown)
            EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), id), before[id] + amount) << "chest " << number << " " << id;
        chest->Destroy();
    }
    // Six draws need not hit all three variants, so the test asks for more than one; a pick stuck
    // on a single variant would still fail.
    EXPECT_GT(variants.size(), 1u) << "the chests draw different variants";
}

TEST_F(ProgressionScreensTest, LevelUpPopupListsTheRewardAndEmptiesAfterClosing) {
    PlayerLevelUpSystem system(Contexts::sharedInstance());
    CurrencyExtensions::SetCurrency(meta(), "xp", 100);
    system.Execute();
    Seconds(0.6f);
    ASSERT_TRUE(Open("level_up_popup"));
    auto* popup = Platform::Object::FindObjectOfType<LevelUpPopup>(false);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->HasReward);
    ASSERT_EQ(popup->Rewards->size(), 1u);
    EXPECT_EQ(popup->Rewards->front().As<std::shared_ptr<RewardViewModel::Entry>>()->first, "gold");
    EXPECT_EQ(popup->rewardList->Length(), 1);
    Shot("level_up_popup");
    // The entry is kept in a shared pointer because closing empties the popup's list, and the
    // flights are examined after that.
    auto entry = popup->Rewards->front().As<std::shared_ptr<RewardViewModel::Entry>>()->second;
    ASSERT_TRUE(entry->flyingObjects.has_value());
    ASSERT_FALSE(entry->flyingObjects->empty());
    for (const auto& flight : *entry->flyingObjects) EXPECT_FALSE(flight->gameObject) << "paused while the popup shows";
    popup->ClosePopup();
    // A flight that has started has an object on the screen; one that has already arrived is
    // marked as reached. Either proves that closing released it.
    for (const auto& flight : *entry->flyingObjects) EXPECT_TRUE(flight->gameObject || flight->isReached) << "closing starts the coins";
    Seconds(0.6f);
    EXPECT_FALSE(Open("level_up_popup"));
    EXPECT_TRUE(popup->Rewards->empty());
}

TEST_F(ProgressionScreensTest, TwoLevelsGainedShowTwoLevelUpPopupsOneAfterTheOther) {
    // Another popup waits in the queue first: both level-ups wait behind it.
    auto* queue = Zelt::UI::UIManager::GetModule<Zelt::UI::UIPopupQueueModule>();
    ASSERT_NE(queue, nullptr);
    // Occupies the front of the queue, so the level-up popups have to wait until this one is
    // hidden.
    queue->Push("generic_popup");
    PlayerLevelUpSystem system(Contexts::sharedInstance());
    CurrencyExtensions::SetCurrency(meta(), "xp", 300);
    // Two passes take the player from level 1 to 3 before a level-up popup is seen. The popups
    // therefore cannot read the live level and must carry their own.
    system.Execute();
    system.Execute();
    EXPECT_EQ(meta().playerLevel()->currentLevel, 3);
    Seconds(0.6f);
    EXPECT_FALSE(Open("level_up_popup"));
    control->HidePopup("generic_popup");
    Seconds(0.6f);
    ASSERT_TRUE(Open("level_up_popup"));
    auto* popup = Platform::Object::FindObjectOfType<LevelUpPopup>(false);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->Rewards->size(), 1u) << "level 1's reward: 50 gold";
    EXPECT_EQ(popup->Rewards->front().As<std::shared_ptr<RewardViewModel::Entry>>()->second->amount, 50);
    // The live level is 3 already; each popup names the level it was raised for.
    Platform::Transform* level = popup->transform()->Find("Card/Level");
    ASSERT_NE(level, nullptr);
    auto* levelText = level->gameObject()->GetComponent<Platform::Ui::Text>();
    EXPECT_EQ(levelText->text(), "Level 2") << "the live level is 3; this popup was raised for 2";
    popup->ClosePopup();
    // One second covers the first popup closing and the next one opening. The same popup object is
    // used again, so the pointers taken above stay valid and have to show the new reward and
    // level.
    Seconds(1.0f);
    ASSERT_TRUE(Open("level_up_popup")) << "the second level's popup follows";
    ASSERT_EQ(popup->Rewards->size(), 2u) << "level 2's reward: gold and diamonds";
    EXPECT_EQ(popup->Rewards->front().As<std::shared_ptr<RewardViewModel::Entry>>()->second->amount, 100);
    EXPECT_EQ(levelText->text(), "Level 3");
}

TEST_F(ProgressionScreensTest, TaskSetPointsFlyAsTrophies) {
    int trophies = 0;
    // Counts by picture and target together, so that other flying objects are not mistaken for
    // trophies.
    module->OnFlyingObjectCreated.Add([&](FlyingObjectModule*, const FlyingObjectEventArgs& e) {
        if (e.data->assetPath == CompleteTaskSystem::TrophyAsset && e.data->targetId == CompleteTaskSystem::TrophyTarget)
            ++trophies;
    });
    Zelt::Framework::Utils::ZeltScript::FunctionData data;
    // The points are written straight into the bucket, standing in for a task script. 2.5 is a
    // fraction on purpose: it has to come out as three trophies, not two.
    data.GetReturnData<Platform::OrderedMap<std::string, double>>("task_set_point")->Set("set_daily", 2.5);
    RewardPass pass;
    pass.Fold(data);
    EXPECT_FALSE(pass.HasAnyReward()) << "points alone are no reward";
    Platform::GameObject* target = Platform::GameObject::Find("TrophyTarget");
    ASSERT_NE(target, nullptr);
    Platform::Transform* icon = target->transform()->Find("IconTrophy");
    ASSERT_NE(icon, nullptr);
    Platform::GameObject* badge = icon->gameObject();
    EXPECT_FALSE(badge->activeSelf()) << "hidden while nothing flies to it";
    CompleteTaskSystem::FlyTrophies(pass, {0.5f, 0.3f});
    EXPECT_EQ(trophies, 3);
    Frames(1);
    EXPECT_FALSE(HasLog("Flying object template", Platform::LogType::Error)) << "the trophy template exists and flies";
    // The trophies fly to a badge the player sees, on the screen.
    EXPECT_TRUE(badge->activeInHierarchy());
    Platform::Ui::Canvas::ForceUpdateCanvases();
    // The position is compared with the screen size directly: inside its borders, and in the half
    // with the larger y.
    const Platform::float3 at = badge->transform()->position();
    EXPECT_GT(at.x, 0);
    EXPECT_LT(at.x, Platform::Screen::width());
    EXPECT_GT(at.y, Platform::Screen::height() / 2);
    EXPECT_LT(at.y, Platform::Screen::height());
    Seconds(3);
    EXPECT_FALSE(module->HasFlyingObject());
    EXPECT_FALSE(badge->activeSelf()) << "hidden again after the last landing";
}

TEST_F(ProgressionScreensTest, DailyRewardPopupScreenshots) {
    // Index 9 with 8 claimed gives a varied picture: in the week of 7 to 13 two days are claimed,
    // one is open and four lie ahead. Of the chests, 10 / 7 = 1 is reached and already claimed.
    meta().SetDailyReward(9, 8, Utc(2024, 3, 9, 10), 1);
    DailyScreen();
    Seconds(0.5f);
    Platform::GameObject* popup = Platform::GameObject::Find("DailyRewardPopup");
    ASSERT_NE(popup, nullptr);
    ExpectInside(popup->transform()->Find("Card")->gameObject());
    ExpectContents(popup, "ChestCell", 5);
    Shot("daily_reward_popup");
}

TEST_F(ProgressionScreensTest, TaskSetTemplateScreenshots) {
    RegisterTaskScriptFunctions();
    ConfigManager::LoadJsonData(TaskFixture::Configuration);
    // A fixed time of day keeps times shown in the pictures the same from run to run.
    SetNow(Utc(2024, 3, 10, 15, 20));
    TaskSetExtensions::CreateTaskSet(meta(), "set_daily");
    TaskSetExtensions::AddTaskSetPoint(meta(), "set_daily", 25);
    auto tasks =
        ContextsExtensions::GetEntitiesWithTaskSetTask(*Contexts::sharedInstance().quest, "set_daily").ToVector();
    ASSERT_EQ(tasks.size(), 2u);
    // The finished task, 50 of 50, is deliberately the second one. The view has to move it to the
    // front, which a list in creation order would fail.
    tasks[0]->ReplaceTask(60, 100);
    tasks[1]->ReplaceTask(50, 50);
    Platform::GameObject* canvas = Platform::GameObject::Find("UICanvas");
    ASSERT_NE(canvas, nullptr);
    // The template is not opened as a popup of its own, so the test places a copy under the
    // canvas, centred and at a fixed size, and initialises it with the set's id by hand.
    Platform::GameObject* view =
        Platform::Object::Instantiate(ProgressionLayouts::TaskSetTemplate, canvas->transform());
    ASSERT_NE(view, nullptr);
    UiKit::Place(view, {0.5f, 0.5f}, {0, 0}, {500, 780});
    auto* viewModel = view->GetComponent<TaskSetViewModel>();
    viewModel->Initialize(Platform::Value("set_daily"));
    Frames(2);
    ASSERT_EQ(viewModel->Tasks->size(), 2u);
    EXPECT_EQ(UnboxEntity<QuestEntity>(viewModel->Tasks->front()), tasks[1]) << "the ready task first";
    ExpectInside(view);
    ExpectContents(view, "TaskChest", 3);
    Shot("task_set_template");
}

}  // namespace
