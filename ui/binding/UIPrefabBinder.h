// Shows an instance of a bound object template under the binder: UIPrefabBinder instantiates
// and destroys; UIPooledPrefabBinder takes and returns instances through the shared pool (a
// text value is a template's resource path).
#pragma once

#include "ui/binding/BindingProperty.h"
#include "ui/binding/UIBinderBase.h"

namespace Platform {
class GameObject;
}

namespace Zelt::UI {

class UIPrefabBinder : public UIBinderBase {
public:
    BindingProperty prefabResourceBindingProperty;
    Platform::GameObject* go = nullptr;  // the current instance

    void OnEnable() override;
    void ViewModelBaseOnPropertyChanged(AViewModel* sender, const PropertyChangedEventArgs& e) override;

private:
    void UpdatePrefab();
};

class UIPooledPrefabBinder : public UIBinderBase {
public:
    BindingProperty prefabResourceBindingProperty;
    Platform::GameObject* go = nullptr;

    void OnEnable() override;
    void ViewModelBaseOnPropertyChanged(AViewModel* sender, const PropertyChangedEventArgs& e) override;

private:
    void UpdatePrefab();
};

}  // namespace Zelt::UI
