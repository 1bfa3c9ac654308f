// Shows the objects of the state whose id matches a bound value (int, text, bool or enum) and
// runs the enter and exit events of the states it moves between.
#pragma once

#include <vector>

#include "platform/ui/UiEvent.h"
#include "ui/binding/BindingProperty.h"
#include "ui/binding/StateID.h"
#include "ui/binding/UIBinderBase.h"

namespace Platform {
class GameObject;
}

namespace Zelt::UI {

struct UIBinderState {
    struct Events {
        Platform::Ui::UiEvent<> onEnter;
        Platform::Ui::UiEvent<> onExit;
    };
    StateID stateId;
    std::vector<Platform::GameObject*> objects;
    Events events;
};

class UIStateBinder : public UIBinderBase {
public:
    BindingProperty stateBindingProperty;
    std::vector<UIBinderState> states;
    StateID currentState;

    void OnEnable() override;
    void ViewModelBaseOnPropertyChanged(AViewModel* sender, const PropertyChangedEventArgs& e) override;

private:
    void UpdateState(bool force);
};

}  // namespace Zelt::UI
