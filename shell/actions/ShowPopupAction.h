// Shows a popup and completes when a popup with that id closes; a popup that cannot be shown (no
// control module, an id that names no popup) is logged and completes at once.
#pragma once

#include <string>

#include "shell/actions/AbstractAction.h"
#include "ui/framework/UILayerTypes.h"

namespace Zelt::UI {
class UIPopupLayer;
struct PopupEventArgs;
}  // namespace Zelt::UI

class ShowPopupAction : public AbstractAction {
public:
    ShowPopupAction(std::string popupId, Zelt::UI::PropertiesUpdate propertiesUpdate = {})
        : popupId(std::move(popupId)), propertiesUpdate(std::move(propertiesUpdate)) {}
    ~ShowPopupAction() override;

    void Create() override {}
    void Start() override;
    void End() override;
    void Update() override {}

    std::string popupId;
    Zelt::UI::PropertiesUpdate propertiesUpdate;

private:
    void OnPopupOpen(Zelt::UI::UIPopupLayer* sender, const Zelt::UI::PopupEventArgs& e);
    void OnPopupClose(Zelt::UI::UIPopupLayer* sender, const Zelt::UI::PopupEventArgs& e);
    bool subscribed = false;
    bool opened = false;
};
