#include "ui/binding/UIRandomGameObjectBinder.h"

#include <cstdint>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

namespace Zelt::UI {

void UIRandomGameObjectBinder::OnEnable() {
    UIBinderBase::OnEnable();
    UpdateObjects();
}

void UIRandomGameObjectBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const PropertyChangedEventArgs& e) {
    if (e.PropertyName == seedProperty.name) UpdateObjects();
}

void UIRandomGameObjectBinder::UpdateObjects() {
    const Platform::Value value = seedProperty.GetPropertyValue(viewModelBase);
    if (!value.Is<std::int32_t>() || gameObjects.empty()) return;
    const auto saved = Platform::Random::state();
    Platform::Random::InitState(value.As<std::int32_t>());
    const int pick = Platform::Random::Range(0, static_cast<int>(gameObjects.size()));
    // Restored only after the objects are (de)activated: what they draw while waking up comes
    // from the seeded sequence too, and the shared sequence is left as it was.
    for (std::size_t i = 0; i < gameObjects.size(); ++i)
        if (gameObjects[i]) gameObjects[i]->SetActive(static_cast<int>(i) == pick);
    Platform::Random::state(saved);
}

}  // namespace Zelt::UI
