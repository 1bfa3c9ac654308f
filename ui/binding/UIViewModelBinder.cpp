/*
 * Drives the lifetime of a nested view model from bound values. isInitialized pairs the calls:
 * Destroy runs only after an Initialize made by the same binder, and a new value always passes
 * through Destroy first. The complex variant does this with a list of parameters.
 */
#include "ui/binding/UIViewModelBinder.h"

#include <algorithm>

#include "ui/binding/ViewModelBase.h"

namespace Zelt::UI {

void UIViewModelBinder::OnEnable() {
    UIBinderBase::OnEnable();
    UpdateTarget();
}

void UIViewModelBinder::OnDisable() {
    UIBinderBase::OnDisable();
    if (isInitialized) {
        isInitialized = false;
        if (targetViewModel) targetViewModel->Destroy();
    }
}

void UIViewModelBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const PropertyChangedEventArgs& e) {
    if (e.PropertyName == bindingProperty.name) UpdateTarget();
}

void UIViewModelBinder::UpdateTarget() {
    const Platform::Value value = bindingProperty.GetPropertyValue(viewModelBase);
    if (!targetViewModel) return;
    if (isInitialized) {
        // Cleared before the call, so an update or disable triggered from inside Destroy does not
        // destroy the target a second time.
        isInitialized = false;
        targetViewModel->Destroy();
    }
    if (!value.IsNull()) {
        targetViewModel->Initialize(value);
        isInitialized = true;
    }
}

void UIComplexViewModelBinder::OnEnable() {
    UIBinderBase::OnEnable();
    UpdateTarget();
}

void UIComplexViewModelBinder::OnDisable() {
    UIBinderBase::OnDisable();
    if (isInitialized) {
        isInitialized = false;
        if (targetViewModel) targetViewModel->Destroy();
    }
}

void UIComplexViewModelBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const PropertyChangedEventArgs& e) {
    for (const auto& p : bindingProperties)
        if (p.name == e.PropertyName) UpdateTarget();
}

void UIComplexViewModelBinder::UpdateTarget() {
    auto& buffer = *parameterBuffer;
    // The shared buffer is refilled before the target's Destroy runs, so Destroy must not count on
    // finding the old parameters in it.
    buffer.clear();
    for (auto& p : parameterProperties) buffer.push_back(p.GetPropertyValue(viewModelBase));
    // One value that is not null keeps the whole list, nulls included, so positions hold. An empty
    // parameter list also passes this test and leaves the target uninitialised.
    if (std::all_of(buffer.begin(), buffer.end(), [](const Platform::Value& v) { return v.IsNull(); })) buffer.clear();
    if (!targetViewModel) return;
    if (isInitialized) {
        isInitialized = false;
        targetViewModel->Destroy();
    }
    if (!buffer.empty()) {
        targetViewModel->Initialize(Platform::Value(parameterBuffer));
        isInitialized = true;
    }
}

}  // namespace Zelt::UI
