// The consent gate: a locator with the consent service holds every later service until consent
// is stored; the menu's buttons and panels over a bare template.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/hub/MonoService.h"
#include "framework/services/ServiceLocator.h"
#include "framework/services/att/AttService.h"
#include "framework/services/consent/GdprMenu.h"
#include "framework/services/consent/GdprService.h"
#include "framework/services/consent/GdprSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/sdk/UrlOpener.h"
#include "tests/framework/services/analytics/AnalyticsTestDoubles.h"
#include "tests/support/EngineFixture.h"

using namespace Zelt::Framework::Services;
using namespace Zelt::Framework::Services::Consent;
using AnalyticsTest::MemoryCoreRecord;
using Platform::GameObject;
using Platform::Sdk::UrlOpener;
using ::testing::ElementsAre;

namespace {

constexpr const char* kTemplate = "Prefabs/UI/TestGdprMenu";

// The menu's look belongs to the screens; this template has just the two panels.
GameObject* BuildMenu(Platform::Transform* parent) {
    auto* root = GameObject::Create("GdprMenu", parent);
    auto* menu = root->AddComponent<GdprMenu>();
    // The panels are separate children, so each can be switched on and off while the root controls
    // the whole menu.
    menu->consentTransform = GameObject::Create("Consent", root->transform())->transform();
    menu->privacyTransform = GameObject::Create("Privacy", root->transform())->transform();
    return root;
}

// Keeps the stored consent in a memory record and counts what the service reports. Tests either
// call OnInit directly, which needs no frames, or go through StartLocator to see the effect on the
// services behind it.
class GdprServiceTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The list of opened addresses is shared by the whole process, so it is emptied before and
        // after each test.
        UrlOpener::Reset();
        Platform::Prefab::Register(kTemplate, BuildMenu);
        // The settings must be in place before Make, because the service already looks for them in
        // its constructor. Tests that need other settings replace them first.
        Platform::Resources::SetMemory(GdprSettings::path,
                                       std::string(R"({"menuTemplate": ")") + kTemplate +
                                           R"(", "privacyLink": "https://example.org/privacy",)"
                                           R"( "termsOfServiceLink": "https://example.org/terms"})");
        hub = std::make_shared<Mono::MonoService>();
    }
    void TearDown() override {
        // The locator, the consent service and the hub are released while the engine is still up.
        locator.reset();
        gdpr.reset();
        hub.reset();
        UrlOpener::Reset();
        EngineFixture::TearDown();
    }
    GdprService& Make() {
        gdpr = std::make_shared<GdprService>(record, [this] { ++deleted; });
        // The listener is added before initialization, so the list also holds the starting state:
        // a first start followed by Accept gives false, then true.
        gdpr->AddOnConsent(IGdprService::ConsentListener([this](bool v) { consents.push_back(v); }));
        return *gdpr;
    }
    // Hub, consent, then a later service, started the way the shell starts them.
    void StartLocator() {
        Make();
        att = std::make_shared<Att::AttService>(*hub);
        locator = std::make_unique<ServiceLocator>();
        // Registration order is start order. The consent service stands before the ATT service, so
        // the latter can show whether the gate holds.
        locator->RegisterService<Mono::IMonoService>(hub);
        locator->RegisterService<IGdprService>(gdpr);
        locator->RegisterService<Att::IAttService>(att);
        // Subscribed before the coroutine is attached, so that the event cannot be missed.
        locator->OnInitialized.Add([this] { ++initialized; });
        // Initialize is a coroutine that the hub runs, so start-up moves on only as frames are
        // stepped.
        hub->AttachCoroutine(locator->Initialize());
    }
    static bool Active(Platform::Transform* t) { return t->gameObject()->activeSelf(); }

    MemoryCoreRecord record;
    std::shared_ptr<Mono::MonoService> hub;
    std::shared_ptr<GdprService> gdpr;
    std::shared_ptr<Att::AttService> att;
    std::unique_ptr<ServiceLocator> locator;
    int initialized = 0;
    int deleted = 0;
    std::vector<bool> consents;
};

TEST_F(GdprServiceTest, AFirstStartHoldsEveryLaterServiceUntilAccept) {
    StartLocator();
    // Thirty frames are far more than the three that suffice once consent is given, so a service
    // still waiting is held and not just slow.
    StepFrames(30);
    EXPECT_EQ(gdpr->GetStatus(), ServiceStatus::INITIALIZING);
    EXPECT_EQ(att->GetStatus(), ServiceStatus::INITIALIZING);
    EXPECT_EQ(initialized, 0);
    auto* menu = gdpr->menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->gameObject()->activeSelf());
    EXPECT_TRUE(Active(menu->consentTransform));
    EXPECT_FALSE(Active(menu->privacyTransform));

    menu->OnAcceptButton();
    // The button stores the answer at once, but the waiting coroutine needs frames to notice it
    // and start the rest.
    StepFrames(3);
    EXPECT_EQ(att->GetStatus(), ServiceStatus::INITIALIZED);
    EXPECT_EQ(initialized, 1);
    EXPECT_TRUE(record.Get<bool>(GdprService::PERSISTENCY__IS_ACCEPTED, false));
    EXPECT_TRUE(gdpr->GetConsent());
    EXPECT_FALSE(menu->gameObject()->activeSelf());
    EXPECT_THAT(consents, ElementsAre(false, true));
}

TEST_F(GdprServiceTest, SetConsentFalseAlsoReleasesStartUpAndStoresFalse) {
    StartLocator();
    StepFrames(5);
    // The gate waits for a decision, not for approval, so a refusal lets start-up finish as well.
    gdpr->SetConsent(false);
    StepFrames(3);
    EXPECT_EQ(initialized, 1);
    // Read from the raw values, because Get with a default of false could not tell a stored false
    // from a missing key.
    EXPECT_EQ(record.values.at(GdprService::PERSISTENCY__IS_ACCEPTED), "false");
    EXPECT_FALSE(gdpr->GetConsent());
}

TEST_F(GdprServiceTest, StoredConsentCreatesAHiddenMenuAndDoesNotStop) {
    // Consent has to be in the record before the service starts, or this would be a first start.
    record.Set(GdprService::PERSISTENCY__IS_ACCEPTED, true);
    StartLocator();
    StepFrames(3);
    EXPECT_EQ(initialized, 1);
    // The menu is built even though nobody needs to be asked, so that the privacy panel can be
    // shown later.
    ASSERT_NE(gdpr->menu(), nullptr);
    EXPECT_FALSE(gdpr->menu()->gameObject()->activeSelf());
    // A false at the front would mean that listeners were told of a refusal that did not happen.
    EXPECT_THAT(consents, ElementsAre(true));
}

TEST_F(GdprServiceTest, PrivacyShowsItsPanelAndCloseHidesEverything) {
    record.Set(GdprService::PERSISTENCY__IS_ACCEPTED, true);
    Make().OnInit();
    auto* menu = gdpr->menu();
    gdpr->ShowPrivacy();
    EXPECT_TRUE(menu->gameObject()->activeSelf());
    EXPECT_TRUE(Active(menu->privacyTransform));
    EXPECT_FALSE(Active(menu->consentTransform));
    // Close hides the root and both panels, so the next opening starts from a clean state and has
    // to choose its panel.
    menu->OnCloseButton();
    EXPECT_FALSE(menu->gameObject()->activeSelf());
    EXPECT_FALSE(Active(menu->privacyTransform));
    EXPECT_FALSE(Active(menu->consentTransform));
    gdpr->ShowPrivacy();  // the same object is reused
    EXPECT_EQ(gdpr->menu(), menu);
    // A second menu would add three objects and make the count 7.
    EXPECT_EQ(GameObject::All().size(), 4u);  // hub object + menu with two panels
}

TEST_F(GdprServiceTest, LinksOpenTheSettingsAddressesAndDeleteRunsTheAction) {
    Make().OnInit();
    auto* menu = gdpr->menu();
    menu->OnTermsButton();
    menu->OnPrivacyButton();
    // The order follows the two clicks, terms before privacy, so swapped links would fail here.
    EXPECT_THAT(UrlOpener::Opened(), ElementsAre("https://example.org/terms", "https://example.org/privacy"));
    menu->OnDeleteButton();
    EXPECT_EQ(deleted, 1);
    EXPECT_FALSE(gdpr->GetConsent());  // no button but Accept touches consent
}

TEST_F(GdprServiceTest, ALinkThatIsNotAWebAddressIsRefused) {
    // Replaces the fixture's settings before Make reads them.
    Platform::Resources::SetMemory(GdprSettings::path, std::string(R"({"menuTemplate": ")") + kTemplate +
                                                           R"(", "termsOfServiceLink": "file:///etc/passwd"})");
    Make().OnInit();
    gdpr->menu()->OnTermsButton();
    // The click does not throw: nothing is opened and the refused address goes to the error log.
    EXPECT_TRUE(UrlOpener::Opened().empty());
    EXPECT_TRUE(HasLog("Refused to open \"file:///etc/passwd\"", Platform::LogType::Error));
}

TEST_F(GdprServiceTest, WithoutSettingsTheErrorIsLoggedAndAFirstStartFailsLoudly) {
    Platform::Resources::RemoveMemory(GdprSettings::path);
    Make();
    // The constructor alone logs the error. OnInit then throws, because a first start cannot ask
    // for consent without a menu template.
    EXPECT_TRUE(HasLog("Could not find Zelt Gdpr Settings at Resources/ZeltGdprSettings", Platform::LogType::Error));
    EXPECT_THROW(gdpr->OnInit(), Platform::InvalidOperationException);
}

TEST_F(GdprServiceTest, WithoutSettingsStoredConsentStillStarts) {
    Platform::Resources::RemoveMemory(GdprSettings::path);
    record.Set(GdprService::PERSISTENCY__IS_ACCEPTED, true);
    Make().OnInit();
    // With consent stored nothing has to be asked, so the missing template does not stop start-up.
    // It matters again when a panel is requested, and then it is logged without a throw.
    EXPECT_EQ(gdpr->GetStatus(), ServiceStatus::INITIALIZED);
    gdpr->ShowPrivacy();
    EXPECT_TRUE(HasLog("privacy panel cannot be shown", Platform::LogType::Error));
}

TEST_F(GdprServiceTest, TheMenuOutlivingItsServiceIgnoresItsButtons) {
    Make().OnInit();
    auto* menu = gdpr->menu();
    // The menu belongs to its game object and lives on after the service. Its buttons must then do
    // nothing, so the delete action is not run.
    gdpr.reset();
    menu->OnAcceptButton();
    menu->OnDeleteButton();
    EXPECT_EQ(deleted, 0);
}

}  // namespace
