// The meta-game with its screens: the real "UI" scene (flying-object module, currency panel,
// reward popup), the game's currency configuration with one entity per currency, and the Meta
// event systems, run once per stepped frame as the frame loop would.
#pragma once

#include <memory>
#include <string>

#include "tests/support/EngineFixture.h"
#include "world/events/MetaEventSystems.h"

class MetaContext;
class MetaEntity;
class FlyingObjectModule;
namespace Zelt::UI {
class UIControlModule;
}

class MetaUIFixture : public TestSupport::EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    static MetaContext& meta();
    static MetaEntity* Currency(const std::string& id);
    // Loads the game's currency and energy configuration and creates every currency entity.
    static void LoadCurrencies();
    bool Open(const std::string& popupId) const;
    // Frames with the Meta event pass after each.
    void Frames(int n);
    void Seconds(float seconds);

    FlyingObjectModule* module = nullptr;
    Zelt::UI::UIControlModule* control = nullptr;
    std::unique_ptr<MetaEventSystems> events;
};
