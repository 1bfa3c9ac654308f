/*
 * Record carrying a panel's priority, from which UIPanelLayer picks the parent transform.
 */
#pragma once

#include "ui/framework/IUIProperties.h"
#include "ui/framework/UIPriority.h"

namespace Zelt::UI {

class UIPanelProperties : public IUIProperties {
public:
    UIPanelPriority priority = UIPanelPriority::Default;
    ZELT_UI_ROOT_PROPERTIES(UIPanelProperties, priority)
};

}  // namespace Zelt::UI
