// A frame laid out under the popups (such as the currency bar); panels keep their place among
// their siblings when re-parented.
#pragma once

#include "ui/framework/UIFrame.h"
#include "ui/framework/UIPanelProperties.h"

namespace Zelt::UI {

template <typename T = UIPanelProperties>
class UIPanel : public UIFrame<T>, public IUIPanel {
public:
    void SetParent(Platform::Transform* parent, int) override { this->transform()->SetParent(parent, true); }
};

}  // namespace Zelt::UI
