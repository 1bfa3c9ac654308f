#include "ui/framework/UIBasePanels.h"

#include "ui/framework/UIControlModule.h"
#include "ui/framework/UIManager.h"

namespace Zelt::UI {

void UIBasePanels::LoadBasePanels(bool showImmediately) const {
    PanelLayout layout;
    for (const auto& panel : panels) {
        auto record = panel.properties;
        layout.Add(panel.id, [record](std::shared_ptr<IUIProperties>) -> std::shared_ptr<IUIProperties> { return record; });
    }
    if (auto* control = UIManager::GetModule<UIControlModule>()) control->SetBasePanels(layout, showImmediately);
}

}  // namespace Zelt::UI
