// A set of base panels with their records, handed to the panel layer as its base layout.
#pragma once

#include <vector>

#include "ui/framework/PopupPanelData.h"

namespace Zelt::UI {

class UIBasePanels {
public:
    std::vector<OverriddenPanelData> panels;

    // DuplicateKeyException for an id listed twice.
    void LoadBasePanels(bool showImmediately) const;
};

}  // namespace Zelt::UI
