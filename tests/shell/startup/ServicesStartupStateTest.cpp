// The service start-up states' shared failure handling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/services/AppServices.h"
#include "shell/services/GameServices.h"
#include "shell/startup/InitializeGameServicesStartupState.h"
#include "tests/support/EngineFixture.h"

class ServicesStartupStateTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AppServices::Forget();
        GameServices::Forget();
    }
    void TearDown() override {
        AppServices::Forget();
        GameServices::Forget();
        EngineFixture::TearDown();
    }
};

// Without the framework services the game services cannot be built: start-up stops with one
// message, on screen and in the log, and a later failure of the same entry adds none.
TEST_F(ServicesStartupStateTest, ABuildThatThrowsStopsStartUpOnceWithTheReason) {
    InitializeGameServicesStartupState state;
    std::vector<std::string> shown;
    state.showError = [&](const std::string& message) { shown.push_back(message); };

    state.OnEnter();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Start-up stopped: the game services could not be built. AppServices is not initialized.");
    EXPECT_TRUE(HasLog(shown[0], Platform::LogType::Error));

    GameServices::OnFailed().Invoke("SaveService", "late");
    EXPECT_EQ(shown.size(), 1u) << "stopped once per entry";
    state.OnExit();

    // After leaving, the registry's events no longer reach the state.
    state.showError = [&](const std::string& message) { shown.push_back(message); };
    GameServices::OnFailed().Invoke("SaveService", "after exit");
    EXPECT_EQ(shown.size(), 1u);
}
