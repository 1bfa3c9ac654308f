/*
 * Rebuilds all rows of a list controller from a bound list, at enable and on each notice for the
 * list property; disabling clears them. Rows are not matched with earlier ones, so a change to one
 * element takes a newly published notice and a full rebuild.
 */
#include "ui/binding/UIListBinder.h"

#include "platform/engine/GameObject.h"
#include "ui/binding/ViewModelBase.h"

namespace Zelt::UI {

using Zelt::Framework::Utils::ListController;

namespace {
ViewModelBase* ViewModelOf(Platform::GameObject* row) { return row ? row->GetComponent<ViewModelBase>() : nullptr; }
}  // namespace

void UIListBinder::OnEnable() {
    UIBinderBase::OnEnable();
    UpdateList();
}

void UIListBinder::OnDisable() {
    if (listController) listController->ClearList();
    UIBinderBase::OnDisable();
}

void UIListBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const PropertyChangedEventArgs& e) {
    if (e.PropertyName == listBindingProperty.name) UpdateList();
}

void UIListBinder::UpdateList() {
    const Platform::Value bound = listBindingProperty.GetPropertyValue(viewModelBase);
    // A value that is no list, or a null handle below, leaves the present rows standing; an empty
    // list clears them.
    if (!bound.Is<std::shared_ptr<BindingList>>() || !listController) return;
    auto list = bound.As<std::shared_ptr<BindingList>>();
    if (!list) return;
    listController->ClearList();
    // A view model's Initialize may change the published list; walk the list as it was.
    const BindingList elements = *list;
    for (const Platform::Value& element : elements) {
        // Points at the handle the controller returns, and is used only until the next element is
        // added.
        ListController::ListElementHandle* handle = nullptr;
        Platform::Value data;
        if (element.Is<std::shared_ptr<ListBindingIndexData>>()) {
            auto d = element.As<std::shared_ptr<ListBindingIndexData>>();
            handle = &listController->AddElementWithIndex(d->index);
            data = d->data;
        } else if (element.Is<std::shared_ptr<ListBindingResourceData>>()) {
            auto d = element.As<std::shared_ptr<ListBindingResourceData>>();
            handle = &listController->AddElementWithResource(d->resource);
            data = d->data;
        } else {
            handle = &listController->AddElement();
            data = element;
        }
        // Hooked up before Initialize runs, so the view model's Destroy is already paired with the
        // row when it receives its data.
        handle->OnDestroy([](Platform::GameObject* row) {
            if (auto* vm = ViewModelOf(row)) vm->Destroy();
        });
        // A row without a view model is still shown, but its data goes nowhere.
        if (auto* vm = ViewModelOf(handle->Go())) vm->Initialize(data);
    }
}

}  // namespace Zelt::UI
