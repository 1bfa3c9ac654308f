// Invokes its listeners when a notice brings a value that is not null (0 and false included);
// nothing runs at enable.
#pragma once

#include "platform/ui/UiEvent.h"
#include "ui/binding/BindingProperty.h"
#include "ui/binding/UIBinderBase.h"

namespace Zelt::UI {

class UIValueChangedBinder : public UIBinderBase {
public:
    BindingProperty valueBindingProperty;
    Platform::Ui::UiEvent<> onChanged;

    void ViewModelBaseOnPropertyChanged(AViewModel* sender, const PropertyChangedEventArgs& e) override;
};

}  // namespace Zelt::UI
