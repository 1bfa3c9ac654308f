// Shows an instance of a bound object template under the binder: UIPrefabBinder instantiates
// and destroys; UIPooledPrefabBinder takes and returns instances through the shared pool (a
// text value is a template's resource path).
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "ui/binding/BindingProperty.h"
#include "ui/binding/UIBinderBase.h"


namespace Zelt::UI {

class UIPrefabBinder : public UIBinderBase {
public:
    BindingProperty prefabResourceBindingProperty;
    // The current instance; something else may destroy it, so it is held weakly.
    Platform::Ref<Platform::GameObject> go;

    void OnEnable() override;
    void ViewModelBaseOnPropertyChanged(AViewModel* sender, const PropertyChangedEventArgs& e) override;

private:
    void UpdatePrefab();
};

class UIPooledPrefabBinder : public UIBinderBase {
public:
    BindingProperty prefabResourceBindingProperty;
    Platform::Ref<Platform::GameObject> go;  // the current instance, held weakly

    void OnEnable() override;
    void ViewModelBaseOnPropertyChanged(AViewModel* sender, const PropertyChangedEventArgs& e) override;

private:
    void UpdatePrefab();
};

}  // namespace Zelt::UI
