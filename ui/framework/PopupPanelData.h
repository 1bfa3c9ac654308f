// The panels a popup asks for while it is open: added over the panels below (Overlay) or in
// place of all of them (Override).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/framework/UIPanelProperties.h"

namespace Zelt::UI {

enum class PopupPanelType : std::int32_t { None = 0, Overlay = 1, Override = 2 };

struct OverriddenPanelData {
    std::string id;
    std::shared_ptr<UIPanelProperties> properties;
};

struct PopupPanelData {
    PopupPanelType type = PopupPanelType::None;
    std::vector<OverriddenPanelData> panels;
};

}  // namespace Zelt::UI
