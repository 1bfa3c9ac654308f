#include "shell/startup/LoadConfigDataStartupState.h"

#include "framework/logging/Dbg.h"
#include "meta/daily/DailyRewardExtensions.h"
#include "meta/shop/ShopConfigChecks.h"
#include "shell/config/ConfigDataLoader.h"
#include "shell/config/DataService.h"
#include "shell/services/GameServices.h"
#include "shell/startup/LoadFunnelStep.h"

void LoadConfigDataStartupState::OnEnter() {
    // What loads but would break a screen later is refused here, with the loader's error.
    if (ConfigDataLoader* loader = GameServices::Data()->configDataLoader()) {
        loader->AddCheck(&ShopConfigChecks::CheckChestDefinitions);
        loader->AddCheck(&ShopConfigChecks::CheckCardTemplates);
        loader->AddCheck(&DailyRewardExtensions::CheckConfigEntry);
    }
    GameServices::Data()->LoadConfig(
        [this](int fileIndex, int fileCount, float fileProgress) {
            if (fileCount > 0) CurrentProgression((static_cast<float>(fileIndex) + fileProgress) / fileCount);
        },
        [this] {
            Zelt::Framework::Utils::Dbg::Log("Config loaded");
            SendEvent(StartupStateEvent::Success);
        },
        // Start-up stops here with the error in sight. Fail is not sent: the Failed state would
        // rebuild the framework services and read the same files again, without end.
        [this](const ConfigLoadException& error) {
            const std::string message = std::string("Start-up stopped: the configuration could not be loaded. ") + error.what();
            Zelt::Framework::Utils::Dbg::LogError(message);
            if (showError) showError(message);
        });
}

void LoadConfigDataStartupState::OnExit() { AddLoadFunnelStep("LoadConfigDataStartupState"); }
