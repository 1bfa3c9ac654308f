/*
 * Starts the application services through AppServicesBuilder and checks the registry that
 * AppServices exposes: its order, its lookups, its events and its teardown. Initialize fills the
 * locator, and the hub then needs a few frames before the tests look at the services, so they step
 * frames first. Consent is stored before Initialize because a launch without it would stop to
 * build the consent menu.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "framework/hub/MonoService.h"
#include "framework/services/ads/AdsService.h"
#include "framework/services/analytics/AnalyticsService.h"
#include "framework/services/att/AttService.h"
#include "framework/services/audio/AudioService.h"
#include "framework/services/consent/GdprService.h"
#include "framework/services/crash/AppPlatformService.h"
#include "framework/services/crash/CrashReportingService.h"
#include "framework/services/notifications/NotificationService.h"
#include "framework/services/persistence/CorePersistenceService.h"
#include "framework/services/persistence/DatabaseService.h"
#include "framework/services/review/RateService.h"
#include "framework/services/user/UserService.h"
#include "platform/core/Exceptions.h"
#include "platform/engine/Engine.h"
#include "shell/services/AppServices.h"
#include "shell/services/GameServices.h"
#include "shell/startup/AppServicesBuilder.h"
#include "tests/shell/startup/StartupFixture.h"

namespace Z = Zelt::Framework::Services;

namespace {

class AppServicesTest : public StartupFixture {};

TEST_F(AppServicesTest, RegistersTheFrameworkServicesInOrder) {
    StoreConsent();
    AppServicesBuilder::Initialize();
    StepFrames(5);
    const auto& services = AppServices::serviceLocator()->GetServices();
    // The index is the slot in the locator's list, so adding or moving a registration means
    // changing this table and the slot numbers used below.
    const std::vector<const std::type_info*> expected{
        &typeid(Z::Mono::MonoService),          &typeid(Z::Crash::AppPlatformService),
        &typeid(Z::DatabaseService),            &typeid(Z::CorePersistenceService),
        &typeid(Z::User::UserService),          &typeid(Z::Consent::GdprService),
        &typeid(Z::Att::AttService),            &typeid(Z::Analytics::AnalyticsService),
        &typeid(Z::AudioService),               &typeid(Z::NotificationService),
        &typeid(Z::RateService),                &typeid(Z::Crash::CrashReportingService),
        &typeid(Z::Ads::AdsService)};
    ASSERT_EQ(services.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // typeid on the dereferenced pointer gives the dynamic type, so a derived class in the
        // slot would fail as well.
        EXPECT_EQ(typeid(*services[i]), *expected[i]) << "slot " << i;
        EXPECT_EQ(services[i]->GetStatus(), Z::ServiceStatus::INITIALIZED) << "slot " << i;
    }
    // The getters resolve by interface.
    EXPECT_EQ(dynamic_cast<Z::IService*>(AppServices::Persistence()), services[2].get());
    // The getters return other interface types, so both sides are brought to IService before the
    // pointers are compared. Slot 2 is DatabaseService, not the CorePersistenceService in slot 3.
    EXPECT_EQ(dynamic_cast<Z::IService*>(AppServices::Ads()), services[12].get());
}

TEST_F(AppServicesTest, OnlyHandlersPresentAtInitializeAreCalled) {
    StoreConsent();
    int before = 0, after = 0;
    AppServices::OnInitialized().Add([&] { ++before; });
    AppServicesBuilder::Initialize();
    // Added before any frame is stepped, yet it still must not be called, even though the services
    // are stepped for ten more frames.
    AppServices::OnInitialized().Add([&] { ++after; });
    StepFrames(10);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 0);
}

TEST_F(AppServicesTest, GettersFailClearlyWithoutARegistry) {
    // Must run before Initialize: with no registry the getter throws NullReferenceException, while
    // a registry that lacks the key throws KeyNotFoundException.
    EXPECT_THROW(AppServices::Mono(), Platform::NullReferenceException);
    StoreConsent();
    AppServicesBuilder::Initialize();
    // Registered under its interface only.
    EXPECT_THROW(AppServices::GetService<Z::Consent::GdprService>(), Platform::KeyNotFoundException);
}

TEST_F(AppServicesTest, DestroyEndsEveryServiceAndKeepsTheEmptiedRegistry) {
    StoreConsent();
    int destroyed = 0;
    AppServices::OnDestroyed().Add([&] { ++destroyed; });
    AppServicesBuilder::Initialize();
    StepFrames(5);
    // A copy, not a reference: Destroy empties the locator's list, and the status loop at the end
    // would then run over nothing and pass.
    auto services = AppServices::serviceLocator()->GetServices();  // keeps them alive to look at
    AppServices::Destroy();
    EXPECT_TRUE(AppServices::IsDestroyed());
    EXPECT_EQ(destroyed, 1);
    ASSERT_NE(AppServices::serviceLocator(), nullptr);
    EXPECT_TRUE(AppServices::serviceLocator()->GetServices().empty());
    for (const auto& service : services) EXPECT_EQ(service->GetStatus(), Z::ServiceStatus::DESTROYED);
}

// The consent menu offers delete-all before the game registry exists on a first launch.
TEST_F(AppServicesTest, DeleteAllFromTheConsentMenuWorksBeforeTheGameServicesExist) {
    StoreConsent();
    AppServicesBuilder::Initialize();
    StepFrames(5);
    AppServices::Persistence()->Set("meta_data", std::string("kept?"), true);
    ASSERT_FALSE(GameServices::IsInitialized());

    // The first call fetches the action and the second runs it. It has to wipe the stored row and
    // request a quit without reaching for GameServices, whose getters throw while there is no
    // registry.
    EXPECT_NO_THROW(AppServices::Gdpr()->GetDeleteAction()());

    EXPECT_FALSE(AppServices::Persistence()->GetJson("meta_data").has_value());
    EXPECT_TRUE(Platform::Engine::IsQuitRequested());
}

}  // namespace
