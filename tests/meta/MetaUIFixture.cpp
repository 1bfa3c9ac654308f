/*
 * Sets up the real UI scene over freshly created currency entities and steps it together with the
 * Meta event systems. The contexts are reset and filled before the scene loads, and the modules
 * are looked up once it has loaded. Tests advance time through Frames or Seconds, since StepFrames
 * alone does not run the event pass.
 */
#include "tests/meta/MetaUIFixture.h"

#include <vector>

#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "shell/config/ConfigManager.h"
#include "shell/save/PlayerDataRestore.h"
#include "tests/meta/MetaGameFixture.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/framework/UIControlModule.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIPopupLayer.h"
#include "ui/scenes/GameScenes.h"
#include "ui/widgets/UiPalette.h"
#include "world/config/ConfigContext.h"
#include "world/config/ConfigEntity.h"
#include "world/config/ConfigMatcher.h"
#include "world/contexts/Contexts.h"
#include "world/contexts/ContextsExtensions.h"
#include "world/events/MetaEventSystems.h"
#include "world/meta/MetaContext.h"
#include "world/meta/MetaEntity.h"

void MetaUIFixture::SetUp() {
    EngineFixture::SetUp();
    UseRealAssets();
    Platform::Screen::SetSize(540, 960);
    UiPalette::Reset();
    Contexts::sharedInstance().Reset();
    LoadCurrencies();
    // The scenes have to be registered before one can be loaded by name.
    GameScenes::Register();
    ASSERT_TRUE(Platform::SceneManager::LoadScene(GameScenes::UIScene));
    module = Zelt::UI::UIManager::GetModule<FlyingObjectModule>();
    control = Zelt::UI::UIManager::GetModule<Zelt::UI::UIControlModule>();
    // A failed assertion leaves SetUp at once, with events still null; gtest then skips the test
    // body but still runs TearDown.
    ASSERT_NE(module, nullptr);
    ASSERT_NE(control, nullptr);
    events = std::make_unique<MetaEventSystems>(Contexts::sharedInstance());
}

void MetaUIFixture::TearDown() {
    // The event systems were built on the shared contexts, so they go before those are reset.
    events.reset();
    Contexts::sharedInstance().Reset();
    EngineFixture::TearDown();
}

void MetaUIFixture::LoadCurrencies() {
    ConfigManager::LoadJsonData(MetaGameFixture::ConfigText("Currencies.json"));
    ConfigManager::LoadJsonData(MetaGameFixture::ConfigText("Energy.json"));
    std::vector<ConfigEntity*> configs;
    Contexts::sharedInstance().config->GetGroup(ConfigMatcher::CurrencyConfig()).GetEntities(configs);
    for (ConfigEntity* config : configs) PlayerDataRestore::CreateCurrencyEntity(*config);
}

MetaContext& MetaUIFixture::meta() { return *Contexts::sharedInstance().meta; }

MetaEntity* MetaUIFixture::Currency(const std::string& id) {
    return ContextsExtensions::GetEntityWithUniqueId(meta(), id);
}

bool MetaUIFixture::Open(const std::string& popupId) const { return control->popupLayer->IsActive(popupId); }

void MetaUIFixture::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        // Stepping one frame at a time keeps one event pass per frame, even for large n.
        StepFrames(1);
        events->Execute();
    }
}

// Rounds up to whole frames at 60 per second: 0.5 gives 30, and 0.51 is 30.6 frames and gives 31.
void MetaUIFixture::Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.f + 0.999f)); }
