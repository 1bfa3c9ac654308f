// Shows one of several objects picked by a bound int32 seed; the shared random generator's
// sequence is left as it was.
#pragma once

#include <vector>

#include "ui/binding/BindingProperty.h"
#include "ui/binding/UIBinderBase.h"

namespace Platform {
class GameObject;
}

namespace Zelt::UI {

class UIRandomGameObjectBinder : public UIBinderBase {
public:
    BindingProperty seedProperty;
    std::vector<Platform::GameObject*> gameObjects;

    void OnEnable() override;
    void ViewModelBaseOnPropertyChanged(AViewModel* sender, const PropertyChangedEventArgs& e) override;

private:
    void UpdateObjects();
};

}  // namespace Zelt::UI
