// Base of every binder: finds the nearest view model (own object first, then the ancestors)
// unless one is set, and hears its change notices while enabled.
#pragma once

#include "platform/engine/Behaviour.h"
#include "ui/binding/AViewModel.h"

namespace Zelt::UI {

class UIBinderBase : public Platform::Behaviour {
public:
    AViewModel* viewModelBase = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    virtual void ViewModelBaseOnPropertyChanged(AViewModel* sender, const PropertyChangedEventArgs& e);

    // Fills in the view model as the enable step does (for builders of screens).
    void FindViewModel();

private:
    Platform::Ref<AViewModel> subscribed_;
};

}  // namespace Zelt::UI
