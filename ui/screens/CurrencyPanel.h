// The bar of currency counters (lives, gold, stars) at the top of the screens.
#pragma once

#include "ui/framework/UIPanel.h"
#include "ui/views/CurrencyPanelProperties.h"

namespace Platform {
class GameObject;
}

class CurrencyPanel : public Zelt::UI::UIPanel<CurrencyPanelProperties> {
public:
    Platform::GameObject* lives = nullptr;
    Platform::GameObject* gold = nullptr;
    Platform::GameObject* star = nullptr;

    // True when every bit of `active` is in `flags`.
    static bool IsEnabled(Currency flags, Currency active);
    void OpenShop();

protected:
    void OnPropertiesSet() override;
};
