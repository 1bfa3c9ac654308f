// A small UI scene for the framework's tests: a manager with a control module, both layers,
// priority parents, a background, and popups and panels that record their hooks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/IUIWidget.h"
#include "ui/framework/UIControlModule.h"
#include "ui/framework/UIFadeTransition.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIPanel.h"
#include "ui/framework/UIPanelLayer.h"
#include "ui/framework/UIPopup.h"
#include "ui/framework/UIPopupBackground.h"
#include "ui/framework/UIPopupLayer.h"

namespace UiTest {

using namespace Zelt::UI;

// One vector serves every file that includes this header, because it is a static local of an
// inline function. Frames and widgets append to it in call order, so a test can check how their
// hooks interleave. Lines stay until something clears it, which Scene::Start() does; constructing
// a Scene does not.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

struct TitledProperties : UIPopupProperties {
    std::string title;
    int count = 0;
    ZELT_UI_PROPERTIES(TitledProperties, UIPopupProperties, title, count)
};

// Shares only the base with TitledProperties, so a dynamic_cast from one to the other gives null.
struct OtherProperties : UIPopupProperties {
    ZELT_UI_PROPERTIES(OtherProperties, UIPopupProperties)
};

// Hooks write "<id>:<hook>" to the journal.
template <typename Base>
class Recording : public Base {
protected:
    // Base is a template parameter, so a plain `id` would not be looked up in it; `this->` is
    // required. The id is read at the moment of the call.
    void Note(const std::string& what) { Journal().push_back(this->id + ":" + what); }
    // The overrides here write their line and do not call Base's version.
    void OnInitialized() override { Note("initialized"); }
    void OnPropertiesSet() override { Note("propertiesSet"); }
    void OnBeforeAppear() override { Note("beforeAppear"); }
    void OnAfterAppear() override { Note("afterAppear"); }
    void OnAfterEnabled() override { Note("afterEnabled"); }
    void OnBeforeDisappear() override { Note("beforeDisappear"); }
    void OnAfterDisappear() override { Note("afterDisappear"); }
};

// N appears nowhere in the body. It only makes distinct types, so Popup<1> and Popup<2> behave
// alike but can be told apart by type.
template <int N>
class Popup : public Recording<UIPopup<TitledProperties>> {
protected:
    void OnFocus() override { Note("focus"); }
    void OnFocusLost() override { Note("focusLost"); }
};

template <int N>
class Panel : public Recording<UIPanel<>> {};

// The "w." prefix keeps a widget's lines apart from those of a frame with the same name; the two
// registration hooks need none, as frames write no such lines. With `name` unset, a line starts
// with the colon.
class RecordingWidget : public Platform::Behaviour, public IUIWidget {
public:
    std::string name;
    void Note(const std::string& what) { Journal().push_back(name + ":" + what); }
    void OnRegistered(UIBase*) override { Note("registered"); }
    void OnPropertiesSet(UIBase*, IUIProperties*) override { Note("w.propertiesSet"); }
    void OnBeforeAppear(UIBase*, IUIProperties*) override { Note("w.beforeAppear"); }
    void OnAfterAppear(UIBase*, IUIProperties*) override { Note("w.afterAppear"); }
    void OnBeforeDisappear(UIBase*, IUIProperties*) override { Note("w.beforeDisappear"); }
    void OnAfterDisappear(UIBase*, IUIProperties*) override { Note("w.afterDisappear"); }
    void OnUnregistered(UIBase*) override { Note("unregistered"); }
};

// Adds a fade of `seconds` in both directions to a frame's object.
inline UIFadeTransition* AddFade(Platform::GameObject* frame, float seconds) {
    auto* fade = frame->AddComponent<UIFadeTransition>();
    fade->appearStart = 0;
    fade->appearTarget = 1;
    fade->appearData.duration = seconds;
    // Disappearing starts at the value where appearing ended, so the two fades join without a
    // jump.
    fade->disappearStart = 1;
    fade->disappearTarget = 0;
    fade->disappearData.duration = seconds;
    return fade;
}

// Has no destructor: the pointers refer to engine objects, and a Scene going out of scope destroys
// none of them.
struct Scene {
    Platform::GameObject* root = nullptr;
    UIManager* manager = nullptr;
    UIControlModule* control = nullptr;
    UIPopupLayer* popups = nullptr;
    UIPanelLayer* panels = nullptr;
    Platform::Transform* popupParent = nullptr;
    Platform::Transform* popupTopParent = nullptr;
    Platform::Transform* panelParent = nullptr;
    UIPopupBackground* background = nullptr;

    // Builds everything below an inactive root; Start() wakes the manager.
    Scene() {
        root = Platform::GameObject::Create("UI");
        // The layers, priorities and modules are assigned only after their components exist, so
        // the root must stay inactive until all the wiring is done.
        root->SetActive(false);
        manager = root->AddComponent<UIManager>();
        auto* controlObject = Platform::GameObject::Create("Control", root->transform());
        control = controlObject->AddComponent<UIControlModule>();
        popups = controlObject->AddComponent<UIPopupLayer>();
        panels = controlObject->AddComponent<UIPanelLayer>();
        control->popupLayer = popups;
        control->panelLayer = panels;
        panelParent = Platform::GameObject::Create("Panels", controlObject->transform())->transform();
        popupParent = Platform::GameObject::Create("Popups", controlObject->transform())->transform();
        popupTopParent = Platform::GameObject::Create("PopupsTop", controlObject->transform())->transform();
        popups->priorities = {{UIPopupPriority::Default, popupParent}, {UIPopupPriority::Top, popupTopParent}};
        // Both panel priorities share one parent, while the two popup priorities have separate
        // ones. Only for popups does the priority show in the hierarchy.
        panels->priorities = {{UIPanelPriority::Default, panelParent}, {UIPanelPriority::Top, panelParent}};
        // Sits beside the default popups, not under the parent of the top ones.
        auto* bg = Platform::GameObject::Create("Background", popupParent);
        bg->AddComponent<Platform::Ui::CanvasGroup>();
        background = bg->AddComponent<UIPopupBackground>();
        bg->SetActive(false);
        popups->background = background;
        manager->modules = {control};
    }

    // The parent defaults to the one for popups, so a panel needs panelParent passed in. Nothing
    // here registers the frame with a layer.
    template <typename F>
    F* AddFrame(const std::string& id, Platform::Transform* parent = nullptr) {
        auto* go = Platform::GameObject::Create(id, parent ? parent : popupParent);
        go->AddComponent<Platform::Ui::RectTransform>();
        go->AddComponent<Platform::Ui::CanvasGroup>();
        auto* frame = go->AddComponent<F>();
        // For a frame added under the scene before Start(), the id is in place while the root is
        // still inactive.
        frame->id = id;
        return frame;
    }

    void Start() {
        root->SetActive(true);
        // Cleared after the activation, so lines written while waking are dropped and a test sees
        // only what follows.
        Journal().clear();
    }
};

}  // namespace UiTest
