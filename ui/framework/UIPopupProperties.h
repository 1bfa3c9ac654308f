#pragma once

#include <memory>

#include "ui/framework/IUIProperties.h"
#include "ui/framework/PopupPanelData.h"
#include "ui/framework/UIPriority.h"

namespace Zelt::UI {

class UIPopupProperties : public IUIProperties {
public:
    UIPopupPriority priority = UIPopupPriority::Default;
    // Shared by clones: an edit of a clone's panel data reaches the record it came from.
    std::shared_ptr<PopupPanelData> panelData;
    bool background = true;
    bool closeOnBackgroundClicked = true;
    ZELT_UI_ROOT_PROPERTIES(UIPopupProperties, priority, panelData, background, closeOnBackgroundClicked)
};

}  // namespace Zelt::UI
