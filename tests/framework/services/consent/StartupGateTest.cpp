// The framework's start order over the real key/data store: on a first start "install" goes out
// before consent and everything after the consent service waits for Accept; consent that never
// reached the file asks again on the next start.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/hub/MonoService.h"
#include "framework/services/ServiceLocator.h"
#include "framework/services/analytics/AnalyticsService.h"
#include "framework/services/att/AttService.h"
#include "framework/services/consent/GdprMenu.h"
#include "framework/services/consent/GdprService.h"
#include "framework/services/consent/GdprSettings.h"
#include "framework/services/persistence/CorePersistenceService.h"
#include "framework/services/persistence/DatabaseService.h"
#include "framework/services/user/UserService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "tests/framework/services/analytics/AnalyticsTestDoubles.h"
#include "tests/support/EngineFixture.h"

using namespace Zelt::Framework::Services;
using AnalyticsTest::RecordingAdapter;
using Platform::GameObject;

namespace {

// Plays several program runs over one data directory within a test. Start ends the run before it
// and builds a new one, so what the next run knows is what was saved to the store's file.
class StartupGateTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The panel fields stay unset, as these tests press Accept and do not look at panels.
        Platform::Prefab::Register("Prefabs/UI/GdprMenu", [](Platform::Transform* parent) {
            auto* root = GameObject::Create("GdprMenu", parent);
            root->AddComponent<Consent::GdprMenu>();
            return root;
        });
        Platform::Resources::SetMemory(Consent::GdprSettings::path, R"({"menuTemplate": "Prefabs/UI/GdprMenu"})");
    }
    void TearDown() override {
        // The run's services are let go before the engine they use is torn down.
        Stop();
        EngineFixture::TearDown();
    }

    // One run of the program up to the services, in the framework's order.
    struct Run {
        // Members are destroyed in reverse order, so the hub, which other services hold by
        // reference, goes last.
        std::shared_ptr<Mono::MonoService> hub = std::make_shared<Mono::MonoService>();
        std::shared_ptr<DatabaseService> store;
        std::shared_ptr<CorePersistenceService> core;
        std::shared_ptr<RecordingAdapter> adapter = std::make_shared<RecordingAdapter>();
        std::shared_ptr<Analytics::AnalyticsService> analytics;
        std::shared_ptr<User::UserService> user;
        std::shared_ptr<Consent::GdprService> gdpr;
        std::shared_ptr<Att::AttService> att;
        ServiceLocator locator;
        bool initialized = false;
    };
    Run& Start() {
        // The old run has to be gone before a new store opens the same directory. This also ends
        // the life of the reference that the earlier Start returned.
        Stop();
        run = std::make_unique<Run>();
        auto& r = *run;
        r.store = std::make_shared<DatabaseService>(dataDir().string(), "1.0");
        r.core = std::make_shared<CorePersistenceService>(*r.store);
        // Services are built in the order of their needs: analytics takes the ATT service, and the
        // user service takes analytics, all by reference.
        r.att = std::make_shared<Att::AttService>(*r.hub);
        r.analytics = std::make_shared<Analytics::AnalyticsService>(
            *r.core, *r.att, *r.hub, std::vector<std::shared_ptr<Analytics::IAnalyticsAdapter>>{r.adapter});
        r.user = std::make_shared<User::UserService>(*r.core, *r.analytics);
        r.gdpr = std::make_shared<Consent::GdprService>(*r.core, [] {});
        // Start order differs from build order. The user service comes before consent and can send
        // "install" at once, while ATT and analytics come after it and wait.
        r.locator.RegisterService<Mono::IMonoService>(r.hub);
        r.locator.RegisterService<IPersistenceService>(r.store);
        r.locator.RegisterService<ICorePersistenceService>(r.core);
        r.locator.RegisterService<User::IUserService>(r.user);
        r.locator.RegisterService<Consent::IGdprService>(r.gdpr);
        r.locator.RegisterService<Att::IAttService>(r.att);
        r.locator.RegisterService<Analytics::IAnalyticsService>(r.analytics);
        // The capture by reference holds because the run lives on the heap and does not move.
        r.locator.OnInitialized.Add([&r] { r.initialized = true; });
        r.hub->AttachCoroutine(r.locator.Initialize());
        // Ten frames take start-up to its end, or to the consent gate if nothing is stored.
        StepFrames(10);
        return r;
    }
    void Stop() {
        if (!run) return;
        // The locator shuts down its services while the objects they refer to still exist.
        run->locator.Destroy();
        run.reset();
    }

    std::unique_ptr<Run> run;
};

TEST_F(StartupGateTest, FirstStartSendsInstallAndWaitsForAcceptThenLogsIn) {
    auto& r = Start();
    // The event reaches the adapter although analytics itself has not been initialized yet.
    EXPECT_EQ(r.adapter->EventNames(), std::vector<std::string>{"install"});
    EXPECT_EQ(r.analytics->GetStatus(), ServiceStatus::INITIALIZING);
    EXPECT_EQ(r.adapter->initializedWith, nullptr);  // the SDKs start only after consent
    EXPECT_FALSE(r.initialized);
    EXPECT_TRUE(r.core->Has("install_date"));
    EXPECT_TRUE(r.core->Has("user_id_key"));

    r.gdpr->menu()->OnAcceptButton();
    StepFrames(5);
    EXPECT_TRUE(r.initialized);
    // ASSERT stops the test here if an event is missing, since the lines below index the second
    // one.
    ASSERT_EQ(r.adapter->EventNames(), (std::vector<std::string>{"install", "login"}));
    // "install" took index 1 before consent, so "login" gets 2, while both belong to session 1.
    EXPECT_EQ(*r.adapter->events[1].Payload("event_index"), Platform::Value(2));
    EXPECT_EQ(*r.adapter->events[1].Payload("session_index"), Platform::Value(1));
    EXPECT_EQ(*r.adapter->events[1].Payload("user_id"), Platform::Value(r.user->GetUserId()));
}

TEST_F(StartupGateTest, ConsentThatNeverReachedTheFileIsAskedForAgain) {
    Start().gdpr->menu()->OnAcceptButton();
    StepFrames(5);
    // The id is copied, because the next Start destroys the run it comes from.
    const std::string firstId = run->user->GetUserId();

    // Stopping a run does not save, so the accepted consent and the first id are lost together and
    // this is a new install again.
    auto& second = Start();  // no save happened in between
    EXPECT_EQ(second.adapter->EventNames(), std::vector<std::string>{"install"});
    EXPECT_FALSE(second.initialized);
    EXPECT_TRUE(second.user->IsNewInstall());
    EXPECT_NE(second.user->GetUserId(), firstId);

    second.gdpr->menu()->OnAcceptButton();
    StepFrames(5);
    // This explicit save is what separates the third start from the second: consent and user id
    // now reach the file.
    second.core->Save(true);
    const std::string savedId = second.user->GetUserId();

    auto& third = Start();
    // No button was pressed, so the stored consent alone opened the gate.
    EXPECT_TRUE(third.initialized);
    EXPECT_FALSE(third.user->IsNewInstall());
    EXPECT_EQ(third.user->GetUserId(), savedId);
    // A known user sends no "install", and a continued session sends no "login", so the list stays
    // empty and the session index stays 1.
    EXPECT_EQ(third.adapter->EventNames(), std::vector<std::string>{});  // within 20 minutes: same session
    EXPECT_EQ(third.analytics->GetSessionIndex(), 1);
}

}  // namespace
