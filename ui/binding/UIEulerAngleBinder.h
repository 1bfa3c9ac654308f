// Sets the world z rotation of a target from a numeric value (0 for anything else). The game's
// copy, Zelt::UI::Game::UIEulerAngleBinder, takes only a boxed float.
#pragma once

#include "ui/binding/BindingProperty.h"
#include "ui/binding/UIBinderBase.h"

namespace Platform::Ui {
class RectTransform;
}

namespace Zelt::UI {

class UIEulerAngleBinder : public UIBinderBase {
public:
    Platform::Ui::RectTransform* target = nullptr;
    BindingProperty zProperty;

    void ViewModelBaseOnPropertyChanged(AViewModel* sender, const PropertyChangedEventArgs& e) override;
};

namespace Game {

class UIEulerAngleBinder : public UIBinderBase {
public:
    Platform::Ui::RectTransform* target = nullptr;
    BindingProperty zProperty;

    void ViewModelBaseOnPropertyChanged(AViewModel* sender, const PropertyChangedEventArgs& e) override;
};

}  // namespace Game

}  // namespace Zelt::UI
