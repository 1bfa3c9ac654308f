/*
 * Keeps open popups in `queue`, whose back is the top of the stack, and brings focus, panels and
 * background in line after each change. Show moves a popup to the back, then refreshes the panel
 * layout and the background. Hide does its bookkeeping in the callback given to the popup, so a
 * closing popup stays in the queue until it reports that it is hidden. The panel layout is
 * recomputed from the base panels and the whole queue each time, so closing a popup needs no undo
 * step. Initialize must run before panels can follow the popups.
 */
#include "ui/framework/UIPopupLayer.h"

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/engine/GameObject.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIControlModule.h"
#include "ui/framework/UIPanelLayer.h"
#include "ui/framework/UIPopupBackground.h"
#include "ui/framework/UIPopupProperties.h"

namespace Zelt::UI {

UIPopupLayer::PopupEvent UIPopupLayer::OnPopupOpen;
UIPopupLayer::PopupEvent UIPopupLayer::OnPopupOpened;
UIPopupLayer::PopupEvent UIPopupLayer::OnPopupBeforeClose;
UIPopupLayer::PopupEvent UIPopupLayer::OnPopupClose;

void UIPopupLayer::Initialize(UIControlModule* newManager) {
    manager = newManager;
    panelLayer = newManager ? newManager->panelLayer : nullptr;
}

void UIPopupLayer::Register(UIBase* element) {
    const std::type_index type(typeid(*element));
    if (idPopupMap.count(element->ID()))
        throw Platform::DuplicateKeyException("An item with the same key has already been added. Key: " + element->ID());
    // Both maps are checked before either is changed, so a rejected popup is not left half
    // registered.
    if (typePopupMap.count(type))
        throw Platform::DuplicateKeyException("An item with the same key has already been added. Key: " + Platform::DemangledName(type));
    idPopupMap.emplace(element->ID(), element);
    typePopupMap.emplace(type, element);
}

void UIPopupLayer::Show(const std::string& id, const PropertiesUpdate& update) {
    if (auto it = idPopupMap.find(id); it != idPopupMap.end()) Show(it->second, update);
}

void UIPopupLayer::ShowByType(std::type_index frameType, const PropertiesUpdate& update) {
    if (auto it = typePopupMap.find(frameType); it != typePopupMap.end()) Show(it->second, update);
}

void UIPopupLayer::Hide(const std::string& id) {
    if (auto it = idPopupMap.find(id); it != idPopupMap.end()) Hide(it->second);
}

void UIPopupLayer::HideByType(std::type_index frameType) {
    if (auto it = typePopupMap.find(frameType); it != typePopupMap.end()) Hide(it->second);
}

UIPopupPriority UIPopupLayer::GetPopupPriority(const IUIProperties* properties) {
    if (auto* p = dynamic_cast<const UIPopupProperties*>(properties)) return p->priority;
    return UIPopupPriority::Default;
}

Platform::Transform* UIPopupLayer::GetPopupPriorityTransform(UIPopupPriority priority) const {
    for (const auto& p : priorities)
        if (p.priority == priority) return p.transform;
    return nullptr;
}

void UIPopupLayer::Raise(PopupEvent& event, const std::string& id) { event.Invoke(this, PopupEventArgs{id}); }

void UIPopupLayer::Show(UIBase* popup, const PropertiesUpdate& update) {
    // A popup that is already on top and is shown again does not lose focus to itself.
    if (!queue.empty() && queue.back().popup != popup)
        if (auto* top = dynamic_cast<IUIPopup*>(queue.back().popup)) top->LoseFocus();
    std::shared_ptr<IUIProperties> record = popup->GetDefaultPropertyClone();
    if (update) record = update(record);
    // Without a parent for the priority the popup stays where it is rather than leave the canvas.
    if (auto* parent = GetPopupPriorityTransform(GetPopupPriority(record.get()))) popup->SetParent(parent, 0);
    else popup->transform()->SetAsLastSibling();
    // Showing an open popup again moves it to the top instead of listing it twice.
    std::erase_if(queue, [popup](const PopupQueueItem& item) { return item.popup == popup; });
    auto properties = std::dynamic_pointer_cast<UIPopupProperties>(record);
    if (record && !properties)
        throw Platform::InvalidCastException("Unable to cast object of type '" + record->ReflectedType().Name() +
                                             "' to type 'UIPopupProperties'.");
    queue.push_back({popup, properties});
    // Comes after the push, because the layout is computed from the queue and must include this
    // popup's panel data.
    OpenPopupPanels();
    const std::string id = popup->ID();
    // OnPopupOpened waits for the popup's own callback, while OnPopupOpen is raised as soon as
    // this method has finished its work. The id is captured by value because the callback may run
    // later.
    popup->Show(record, [this, id] { Raise(OnPopupOpened, id); });
    UpdateDarkBackground();
    Raise(OnPopupOpen, id);
}

void UIPopupLayer::OpenPopupPanels() {
    if (!panelLayer) return;
    const PanelLayout layout = GetCurrentPanelLayout();
    panelLayer->SetPanels(&layout);
}

PanelLayout UIPopupLayer::GetCurrentPanelLayout() const {
    PanelLayout layout = panelLayer ? panelLayer->BasePanelIds() : PanelLayout();
    // Runs from the bottom of the stack to the top, so later popups win. With base panel A, an
    // Overlay popup adding B and an Override popup above it listing C, the layout goes from A to A
    // and B, then to C alone.
    for (const auto& entry : queue) {
        if (!entry.properties || !entry.properties->panelData) continue;
        const PopupPanelData& data = *entry.properties->panelData;
        switch (data.type) {
            case PopupPanelType::None: continue;
            case PopupPanelType::Overlay: break;
            case PopupPanelType::Override: layout.Clear(); break;
            default:
                throw Platform::ArgumentOutOfRangeException("Specified argument was out of the range of valid values. (Parameter 'type')");
        }
        for (const auto& panel : data.panels) {
            auto record = panel.properties;
            // The update ignores the clone it is offered and returns the popup's own record, so a
            // panel listed without one is shown with null properties.
            layout.Set(panel.id, [record](std::shared_ptr<IUIProperties>) -> std::shared_ptr<IUIProperties> { return record; });
        }
    }
    return layout;
}

void UIPopupLayer::Hide(UIBase* popup) {
    const std::string id = popup->ID();
    Raise(OnPopupBeforeClose, id);
    // The order matters: the entry leaves the queue first, so that focus, panels and background
    // are worked out without this popup. OnPopupClose comes last, so a listener that opens another
    // popup, as UIPopupQueueModule does, starts from a settled stack.
    popup->Hide([this, popup, id] {
        bool wasTop = false;
        for (auto it = queue.rbegin(); it != queue.rend(); ++it) {
            if (it->popup != popup) continue;
            wasTop = it == queue.rbegin();
            // Turns the reverse iterator into the forward one for the same element, which is what
            // erase takes.
            queue.erase(std::next(it).base());
            break;
        }
        if (wasTop && !queue.empty())
            if (auto* top = dynamic_cast<IUIPopup*>(queue.back().popup)) top->Focus();
        OpenPopupPanels();
        UpdateDarkBackground();
        Raise(OnPopupClose, id);
    });
}

void UIPopupLayer::UpdateDarkBackground() {
    if (!background) return;
    const PopupQueueItem* found = nullptr;
    for (auto it = queue.rbegin(); it != queue.rend(); ++it)
        if (it->properties && it->properties->background) {
            found = &*it;
            break;
        }
    if (!found) {
        background->Hide();
        return;
    }
    if (auto* parent = GetPopupPriorityTransform(found->properties->priority)) background->transform()->SetParent(parent, true);
    // With the background first, taking it out shifts the popup down by one, so index k - 1 puts
    // it directly beneath. For background, A, B, popup the popup has k = 3, and moving the
    // background to 2 gives A, B, background, popup.
    background->transform()->SetAsFirstSibling();
    const int k = found->popup->Instance()->transform()->GetSiblingIndex();
    background->transform()->SetSiblingIndex(std::max(k - 1, 0));
    UIPopupBackground::Callback onClick;
    if (found->properties->closeOnBackgroundClicked && !found->popup->ID().empty()) {
        const std::string id = found->popup->ID();
        onClick = [this, id] { Hide(id); };
    }
    background->Show(std::move(onClick));
}

void UIPopupLayer::HideAll() {
    // Hide may shorten the queue at once, so the loop walks a copy.
    const auto entries = queue;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) Hide(it->popup->ID());
}

bool UIPopupLayer::IsActive(const std::string& id) const {
    return std::any_of(queue.begin(), queue.end(), [&](const PopupQueueItem& item) { return item.popup->ID() == id; });
}

void UIPopupLayer::HideTopPopup() {
    if (!queue.empty()) Hide(queue.back().popup->ID());
}

}  // namespace Zelt::UI
