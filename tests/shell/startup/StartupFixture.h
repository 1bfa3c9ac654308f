// A headless engine with the start-up's outside world in memory: consent stored (or not), a
// small configuration, the screens' "UI" scene, and every static
// registry of the shell started afresh.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Event.h"

#include "tests/support/EngineFixture.h"

class Init;
class SplashScreenViewModel;

class StartupFixture : public TestSupport::EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the consent into the store file, as an earlier launch would have.
    void StoreConsent();
    // The boot object: the splash screen and Init, activated (which runs the first states).
    Init* Boot();

    // Whether the popup layer has reported "main_popup" opening.
    bool MainPopupOpened() const;

    SplashScreenViewModel* splash = nullptr;
    std::vector<std::string> openedPopups;

private:
    Platform::DelegateKey popupHandler;
};
