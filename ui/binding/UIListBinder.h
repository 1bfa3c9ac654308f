// Shows a bound list as pooled child elements: every element of the list becomes a row of the
// list controller whose view model is initialised with the element's data.
#pragma once

#include <memory>
#include <vector>

#include "framework/pools/ListController.h"
#include "platform/core/Value.h"
#include "ui/binding/BindingProperty.h"
#include "ui/binding/UIBinderBase.h"

namespace Platform {
class Prefab;
}

namespace Zelt::UI {

// What view models publish for a list binder: a handle to this type.
using BindingList = std::vector<Platform::Value>;

class UIListBinder : public UIBinderBase {
public:
    // An element drawn from one of the list controller's templates.
    struct ListBindingIndexData {
        ListBindingIndexData(Platform::Value d, int i) : data(std::move(d)), index(i) {}
        Platform::Value data;
        int index = 0;
    };
    // An element drawn from a template of its own.
    struct ListBindingResourceData {
        ListBindingResourceData(Platform::Value d, const Platform::Prefab* r) : data(std::move(d)), resource(r) {}
        Platform::Value data;
        const Platform::Prefab* resource = nullptr;
    };

    BindingProperty listBindingProperty;
    Zelt::Framework::Utils::ListController* listController = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void ViewModelBaseOnPropertyChanged(AViewModel* sender, const PropertyChangedEventArgs& e) override;

private:
    void UpdateList();
};

}  // namespace Zelt::UI
