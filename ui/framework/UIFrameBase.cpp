/*
 * Drives a frame through showing and hiding, calling hooks, widgets and transitions in a fixed
 * order. Initialize comes first, as it creates the controller and collects the widgets. isActive
 * stays true until hiding has finished, and isActiveButWillChange marks the time in between, so
 * that a Show can turn a disappearing frame round.
 */
#include "ui/framework/UIFrameBase.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/framework/IUIWidget.h"
#include "ui/framework/TransitionController.h"

namespace Zelt::UI {

// Defined here because the unique_ptr member needs the complete TransitionController to destroy
// it.
UIFrameBase::UIFrameBase() = default;
UIFrameBase::~UIFrameBase() = default;

void UIFrameBase::Initialize(UIControlModule* newManager) {
    manager = newManager;
    // Every frame carries a canvas group: the transitions lock input through it.
    if (!GetComponent<Platform::Ui::CanvasGroup>()) gameObject()->AddComponent<Platform::Ui::CanvasGroup>();
    gameObject()->SetActive(false);
    OnInitialized();
    // Built after OnInitialized so that its scan finds transitions the hook added to the tree.
    // Before this point RegisterTransition does nothing.
    transitionController = std::make_unique<TransitionController>(gameObject());
    for (IUIWidget* w : gameObject()->GetComponentsInChildren<IUIWidget>(true)) RegisterWidget(w);
}

void UIFrameBase::Show(std::shared_ptr<IUIProperties> newProperties, Callback onShowed) {
    // Throws before any state changes, so a record of the wrong type leaves the frame as it was.
    CheckProperties(newProperties);
    properties = std::move(newProperties);
    OnPropertiesSet();
    // Tells binders to read the new record: a field title is announced as "Properties.title".
    for (const auto& field : DeclaredFieldNames()) OnPropertyChanged("Properties." + field);
    // A widget may register or unregister others while it is told; tell those present now.
    for (IUIWidget* w : std::vector<IUIWidget*>(widgets)) w->OnPropertiesSet(this, properties.get());
    // A frame already visible or appearing only gets the new record; onShowed is not called.
    if (isActive && !isActiveButWillChange) return;
    isActive = true;
    isActiveButWillChange = false;
    OnBeforeAppear();
    for (IUIWidget* w : std::vector<IUIWidget*>(widgets)) w->OnBeforeAppear(this, properties.get());
    gameObject()->SetActive(true);
    OnAfterEnabled();
    auto done = [this, onShowed = std::move(onShowed)] {
        OnAfterAppear();
        for (IUIWidget* w : std::vector<IUIWidget*>(widgets)) w->OnAfterAppear(this, properties.get());
        if (onShowed) onShowed();
    };
    if (transitionController) transitionController->AnimateAppear(std::move(done));
    else done();
}

void UIFrameBase::Hide(Callback onHide) {
    if (!isActive) return;
    for (IUIWidget* w : std::vector<IUIWidget*>(widgets)) w->OnBeforeDisappear(this, properties.get());
    OnBeforeDisappear();
    isActiveButWillChange = true;
    auto done = [this, onHide = std::move(onHide)] {
        gameObject()->SetActive(false);
        for (IUIWidget* w : std::vector<IUIWidget*>(widgets)) w->OnAfterDisappear(this, properties.get());
        OnAfterDisappear();
        // The flags are reset before onHide, so a Show made inside it is not undone by these
        // lines.
        isActive = false;
        isActiveButWillChange = false;
        if (onHide) onHide();
    };
    if (transitionController) transitionController->AnimateDisappear(std::move(done));
    else done();
}

void UIFrameBase::SetParent(Platform::Transform* parent, int index) {
    transform()->SetParent(parent, true);
    // Index 0 means last, just like a negative one.
    if (index <= 0) transform()->SetAsLastSibling();
    else transform()->SetSiblingIndex(index);
}

void UIFrameBase::RegisterTransition(ITransition* transition) {
    if (transitionController) transitionController->RegisterTransition(transition);
}

void UIFrameBase::UnregisterTransition(ITransition* transition) {
    if (transitionController) transitionController->UnregisterTransition(transition);
}

void UIFrameBase::RegisterWidget(IUIWidget* widget) {
    // Listed before the call, so a widget can already unregister itself from OnRegistered.
    widgets.push_back(widget);
    widget->OnRegistered(this);
}

void UIFrameBase::UnregisterWidget(IUIWidget* widget) {
    auto it = std::find(widgets.begin(), widgets.end(), widget);
    if (it == widgets.end()) return;
    widgets.erase(it);
    widget->OnUnregistered(this);
}

}  // namespace Zelt::UI
