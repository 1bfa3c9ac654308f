// A set of base panels with their records, handed to the panel layer as its base layout.
#pragma once

#include <string>
#include <vector>

#include "ui/framework/PopupPanelData.h"

namespace Zelt::UI {

class UIBasePanels {
public:
    std::vector<OverriddenPanelData> panels;

    // DuplicateKeyException for an id listed twice.
    void LoadBasePanels(bool showImmediately) const;

    // The asset at a resource path: {"panels": [{"id": "...", "properties": {"priority": 0}}]}.
    // Null when it is missing or malformed (the resource loader logs why).
    static UIBasePanels* Load(const std::string& path);
    void FillFields(const std::string& json);
    // FormatException naming what is wrong.
    static UIBasePanels Parse(const std::string& json);
};

}  // namespace Zelt::UI
