// Hands a bound value to a nested view model: Initialize(value) while there is one, Destroy()
// before every change and when the binder is disabled.
#pragma once

#include <vector>

#include "platform/core/Value.h"
#include "ui/binding/BindingProperty.h"
#include "ui/binding/UIBinderBase.h"

namespace Zelt::UI {

class ViewModelBase;

class UIViewModelBinder : public UIBinderBase {
public:
    BindingProperty bindingProperty;
    ViewModelBase* targetViewModel = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void ViewModelBaseOnPropertyChanged(AViewModel* sender, const PropertyChangedEventArgs& e) override;
    bool IsTargetInitialized() const { return isInitialized; }

private:
    void UpdateTarget();
    bool isInitialized = false;
};

// The same with several trigger names and the target initialised with the list of parameter
// values (a BindingList handle), unless every parameter is null.
class UIComplexViewModelBinder : public UIBinderBase {
public:
    std::vector<BindingProperty> bindingProperties;
    std::vector<BindingProperty> parameterProperties;
    ViewModelBase* targetViewModel = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void ViewModelBaseOnPropertyChanged(AViewModel* sender, const PropertyChangedEventArgs& e) override;
    bool IsTargetInitialized() const { return isInitialized; }

private:
    void UpdateTarget();
    bool isInitialized = false;
    // Reused by every update: the target keeps what it needs during Initialize.
    std::shared_ptr<std::vector<Platform::Value>> parameterBuffer = std::make_shared<std::vector<Platform::Value>>();
};

}  // namespace Zelt::UI
