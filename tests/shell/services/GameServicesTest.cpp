/*
 * Builds the game registry on top of running application services and checks its order, its
 * lookups and its teardown. Unlike the application services, the game services are ready when
 * Initialize returns, so no frames are stepped after it. Destroy goes through the list from the
 * back and then drops the locator altogether, after which the getters throw. The reverse order is
 * proved by probes placed between the real services.
 */
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>
#include <vector>

#include "board/views/ViewServiceWithPool.h"
#include "framework/services/AbstractService.h"
#include "platform/core/Exceptions.h"
#include "shell/actions/ActionQueueService.h"
#include "shell/analytics/AnalyticsHandlerService.h"
#include "shell/config/DataService.h"
#include "shell/constants/Constants.h"
#include "shell/effects/AdsHandlerService.h"
#include "shell/effects/EffectHandlerService.h"
#include "shell/effects/NotificationHandlerService.h"
#include "shell/effects/RateHandlerService.h"
#include "shell/save/SaveService.h"
#include "shell/services/AppServices.h"
#include "shell/services/AssetService.h"
#include "shell/services/GameServices.h"
#include "shell/services/SceneService.h"
#include "shell/services/TimeService.h"
#include "shell/services/VFXService.h"
#include "shell/startup/AppServicesBuilder.h"
#include "shell/startup/GameServicesBuilder.h"
#include "shell/themes/ThemeService.h"
#include "shell/tutorial/TutorialManager.h"
#include "shell/tutorial/TutorialService.h"
#include "tests/shell/startup/StartupFixture.h"
#include "ui/widgets/ButtonFeedback.h"

namespace Z = Zelt::Framework::Services;

namespace {

class GameServicesTest : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        StoreConsent();
        AppServicesBuilder::Initialize();
        // Lets the application services finish starting before a test builds the game services
        // over them.
        StepFrames(5);
    }
};

TEST_F(GameServicesTest, InitializeReturnsWithAllSixteenReadyInOrder) {
    int raised = 0;
    // Has to be added before Initialize, since the event is raised during that call.
    GameServices::OnInitialized().Add([&] { ++raised; });
    EXPECT_FALSE(GameServices::IsInitialized());
    GameServicesBuilder::Initialize();
    EXPECT_EQ(raised, 1) << "every game service is ready inside its OnInit";
    ASSERT_TRUE(GameServices::IsInitialized());

    const std::vector<const std::type_info*> expected{
        &typeid(ViewServiceWithPool), &typeid(AssetService),        &typeid(DataService),
        &typeid(TimeService),         &typeid(SceneService),        &typeid(SaveService),
        &typeid(ActionQueueService),  &typeid(EffectHandlerService), &typeid(NotificationHandlerService),
        &typeid(AnalyticsHandlerService), &typeid(RateHandlerService), &typeid(TutorialService),
        &typeid(TutorialManager),     &typeid(VFXService),          &typeid(AdsHandlerService),
        &typeid(ThemeService)};
    const auto& services = GameServices::serviceLocator()->GetServices();
    ASSERT_EQ(services.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(typeid(*services[i]), *expected[i]) << "slot " << i;
        EXPECT_EQ(services[i]->GetStatus(), Z::ServiceStatus::INITIALIZED) << "slot " << i;
    }
    // View() returns an interface that needs a cast to IService, while the other two pointers
    // compare directly. The slots 0, 14 and 15 follow the table above and move with it.
    EXPECT_EQ(dynamic_cast<Z::IService*>(GameServices::View()), services[0].get());
    EXPECT_EQ(GameServices::AdsHandler(), services[14].get());
    EXPECT_EQ(GameServices::GetService<ThemeService>(), services[15].get());
    // Registered, but without a getter and not under a base class.
    EXPECT_THROW(GameServices::GetService<Z::AbstractService>(), Platform::KeyNotFoundException);
}

TEST_F(GameServicesTest, ButtonsPlayTheirTapThroughTheRegistryWhileItExists) {
    // Clears the hooks first, so that what is checked is the route through the registry.
    // ServicesReady must follow the registry both ways: true while it exists and false after
    // Destroy.
    ButtonFeedback::ClearHooks();
    GameServicesBuilder::Initialize();
    ASSERT_TRUE(ButtonFeedback::ServicesReady());
    ButtonFeedback::PlayTap(Constants::Effects::TAP);
    // at() throws if the tap never reached the handler, so a missing entry fails the test just as
    // a zero would.
    EXPECT_GT(GameServices::EffectHandler()->AudioFrames().at(Constants::Effects::TAP), 0) << "played by the effect handler";
    GameServices::Destroy();
    EXPECT_FALSE(ButtonFeedback::ServicesReady());
}

// Stands between two game services in the locator's list and records, when it is destroyed,
// how many of them were still alive.
class DestroyProbe : public Z::AbstractService {
public:
    // Both arguments are kept as references, so the two vectors must outlive the probe. The
    // services list must be the one without probes, or the probes would count each other.
    DestroyProbe(const std::vector<std::shared_ptr<Z::IService>>& services, std::vector<int>& alive)
        : services(services), alive(alive) {}
    void OnInit() override { Status = Z::ServiceStatus::INITIALIZED; }
    void OnDestroy() override {
        int count = 0;
        // Each comparison adds 0 or 1, so the sum is the number of services not yet destroyed.
        for (const auto& service : services) count += service->GetStatus() != Z::ServiceStatus::DESTROYED;
        alive.push_back(count);
        Status = Z::ServiceStatus::DESTROYED;
    }
    const std::vector<std::shared_ptr<Z::IService>>& services;
    std::vector<int>& alive;
};

TEST_F(GameServicesTest, DestroyEndsEveryServiceInReverseAndDropsTheRegistry) {
    GameServicesBuilder::Initialize();
    // A copy taken before the probes go in: it holds only the real services and keeps them alive
    // for the status checks after Destroy.
    const auto services = GameServices::serviceLocator()->GetServices();
    // A probe after each service: in reverse order the probe behind service k finds exactly the
    // services 0..k alive, so the probes see 16, 15, ... 1.
    std::vector<int> aliveWhenDestroyed;
    // A reference to the locator's own list, so the assignment below changes what Destroy will
    // walk through.
    auto& live = GameServices::serviceLocator()->GetServices();
    std::vector<std::shared_ptr<Z::IService>> withProbes;
    for (const auto& service : services) {
        withProbes.push_back(service);
        // The list becomes service 0, probe 0, service 1, probe 1 and so on, 32 entries in all.
        // Destroying from the front would make the probes record 15, 14, ... 0, so the expected
        // numbers tell the two directions apart.
        withProbes.push_back(std::make_shared<DestroyProbe>(services, aliveWhenDestroyed));
    }
    live = withProbes;
    GameServices::Destroy();
    std::vector<int> expected;
    for (int k = static_cast<int>(services.size()); k > 0; --k) expected.push_back(k);
    EXPECT_EQ(aliveWhenDestroyed, expected);
    EXPECT_FALSE(GameServices::IsInitialized());
    // Here the locator itself is gone, whereas AppServices keeps an emptied one. That is why the
    // getter below throws NullReferenceException and not KeyNotFoundException.
    EXPECT_EQ(GameServices::serviceLocator(), nullptr);
    for (const auto& service : services) EXPECT_EQ(service->GetStatus(), Z::ServiceStatus::DESTROYED);
    EXPECT_THROW(GameServices::Save(), Platform::NullReferenceException);
}

}  // namespace
