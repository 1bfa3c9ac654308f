/*
 * Turns a bound value into a choice among listed states. An update reads the type and value afresh
 * and stops early if they equal currentState, unless it is forced, as it is at enable.
 * currentState holds the last applied value between updates.
 */
#include "ui/binding/UIStateBinder.h"

#include "platform/engine/GameObject.h"

namespace Zelt::UI {

void UIStateBinder::OnEnable() {
    UIBinderBase::OnEnable();
    const auto type = stateBindingProperty.GetPropertyType(viewModelBase);
    const auto value = stateBindingProperty.GetPropertyValue(viewModelBase);
    // Start from the opposite of a bool so that the forced update exits the other state.
    if (StateID::KindOf(type, value) == StateKind::Bool && value.Is<bool>()) currentState.idBool = !value.As<bool>();
    UpdateState(true);
}

void UIStateBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const PropertyChangedEventArgs& e) {
    if (e.PropertyName == stateBindingProperty.name) UpdateState(false);
}

void UIStateBinder::UpdateState(bool force) {
    const auto type = stateBindingProperty.GetPropertyType(viewModelBase);
    const auto value = stateBindingProperty.GetPropertyValue(viewModelBase);
    const StateKind kind = StateID::KindOf(type, value);
    if (currentState.Equals(value, kind) && !force) return;
    // Everything is hidden before anything is shown, so an object listed in both the old and the
    // new state ends up active.
    for (const auto& state : states)
        for (auto* object : state.objects)
            if (object) object->SetActive(false);
    for (const auto& state : states) {
        if (state.stateId.Equals(value, kind)) {
            for (auto* object : state.objects)
                if (object) object->SetActive(true);
            state.events.onEnter.Invoke();
        }
        if (state.stateId.Equals(currentState, kind)) state.events.onExit.Invoke();
    }
    // Stored last, because the loop above picks the exit events by the previous value.
    currentState.SetState(value, kind);
}

}  // namespace Zelt::UI
