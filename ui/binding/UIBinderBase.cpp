/*
 * Ties a binder to its view model for as long as it is enabled: enabling finds the model and
 * subscribes, disabling unsubscribes. Overrides of either step have to call the base version.
 */
#include "ui/binding/UIBinderBase.h"

#include "platform/engine/GameObject.h"

namespace Zelt::UI {

namespace {
AViewModel::PropertyChangedHandler HandlerOf(UIBinderBase* binder) {
    return AViewModel::PropertyChangedHandler::Bind<&UIBinderBase::ViewModelBaseOnPropertyChanged>(binder);
}
}  // namespace

void UIBinderBase::FindViewModel() {
    if (!viewModelBase) viewModelBase = gameObject()->GetComponentInParent<AViewModel>();
}

void UIBinderBase::OnEnable() {
    FindViewModel();
    if (viewModelBase) {
        viewModelBase->AddPropertyChanged(HandlerOf(this));
        subscribed_ = viewModelBase;
    }
}

void UIBinderBase::OnDisable() {
    // Unsubscribes from the model recorded at enable, since the public viewModelBase may have been
    // changed meanwhile; a model already destroyed gives null here.
    if (AViewModel* vm = subscribed_.Get()) vm->RemovePropertyChanged(HandlerOf(this));
    subscribed_ = {};
}

void UIBinderBase::ViewModelBaseOnPropertyChanged(AViewModel*, const PropertyChangedEventArgs&) {}

}  // namespace Zelt::UI
