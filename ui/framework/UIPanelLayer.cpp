/*
 * Resolves panels by id or exact type and shows or hides them, tracking the active ones in
 * activeList. The id and type overloads end in the two overloads that take a UIBase pointer: Show
 * appends an entry, and the callback passed to the panel's own Hide removes it. SetPanels drives
 * both from a whole layout, either the stored base panels or one handed in by the popup layer. A
 * frame has to be registered first, since lookups of unknown ids or types do nothing.
 */
#include "ui/framework/UIPanelLayer.h"

#include "platform/core/Exceptions.h"
#include "platform/engine/GameObject.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIPanelProperties.h"

namespace Zelt::UI {

namespace {
template <typename Map, typename Key>
void AddUnique(Map& map, const Key& key, UIBase* frame, const std::string& what) {
    if (!map.emplace(key, frame).second)
        throw Platform::DuplicateKeyException("An item with the same key has already been added. Key: " + what);
}
}  // namespace

void UIPanelLayer::Register(UIBase* element) {
    const std::type_index type(typeid(*element));
    // Both duplicate checks run before idPanelMap is changed, so a rejected panel leaves the two
    // maps as they were.
    if (idPanelMap.count(element->ID()))
        throw Platform::DuplicateKeyException("An item with the same key has already been added. Key: " + element->ID());
    AddUnique(typePanelMap, type, element, Platform::DemangledName(type));
    idPanelMap.emplace(element->ID(), element);
}

void UIPanelLayer::Show(const std::string& id, const PropertiesUpdate& update) {
    if (auto it = idPanelMap.find(id); it != idPanelMap.end()) Show(it->second, update);
}

void UIPanelLayer::ShowByType(std::type_index frameType, const PropertiesUpdate& update) {
    if (auto it = typePanelMap.find(frameType); it != typePanelMap.end()) Show(it->second, update);
}

void UIPanelLayer::Hide(const std::string& id) {
    if (auto it = idPanelMap.find(id); it != idPanelMap.end()) Hide(it->second);
}

void UIPanelLayer::HideByType(std::type_index frameType) {
    if (auto it = typePanelMap.find(frameType); it != typePanelMap.end()) Hide(it->second);
}

PanelLayout UIPanelLayer::BasePanelIds() const { return basePanels ? *basePanels : PanelLayout(); }

UIPanelPriority UIPanelLayer::GetPanelPriority(const IUIProperties* properties) {
    if (auto* p = dynamic_cast<const UIPanelProperties*>(properties)) return p->priority;
    return UIPanelPriority::Default;
}

Platform::Transform* UIPanelLayer::GetPanelPriorityTransform(UIPanelPriority priority) const {
    for (const auto& p : priorities)
        if (p.priority == priority) return p.transform;
    return nullptr;
}

void UIPanelLayer::ShowBasePanels() { SetPanels(basePanels ? &*basePanels : nullptr); }

void UIPanelLayer::SetBasePanels(const PanelLayout& panels, bool showImmediately) {
    basePanels.reset();  // the map copy-constructs but does not copy-assign
    basePanels.emplace(panels);
    if (showImmediately) SetPanels(&*basePanels);
}

void UIPanelLayer::SetPanels(const PanelLayout* panels) {
    // Hiding a panel without transitions changes the active list at once: walk a copy.
    const auto active = activeList;
    for (auto it = active.rbegin(); it != active.rend(); ++it)
        if (!panels || !panels->ContainsKey(it->panel->ID())) Hide(it->panel->ID());
    if (!panels) return;
    // `panels` may point into basePanels, which SetBasePanels destroys. The copy keeps the loop
    // valid if showing a panel leads to such a call.
    const PanelLayout layout = *panels;
    for (const auto& [id, update] : layout) {
        PropertiesUpdate apply;
        if (update) apply = update;
        Show(id, apply);
    }
}

void UIPanelLayer::Show(UIBase* panel, const PropertiesUpdate& update) {
    std::shared_ptr<IUIProperties> properties;
    // Without an update no clone is made: the panel gets null properties and counts as Default
    // priority.
    if (update) properties = update(panel->GetDefaultPropertyClone());
    // Without a parent for the priority the panel stays where it is rather than leave the canvas.
    if (auto* parent = GetPanelPriorityTransform(GetPanelPriority(properties.get()))) panel->SetParent(parent, 0);
    panel->Show(properties, nullptr);
    // A panel shown again keeps its single entry and its place in the list.
    for (auto it = activeList.rbegin(); it != activeList.rend(); ++it)
        if (it->panel == panel) return;
    activeList.push_back({panel, GetPanelPriority(properties.get())});
}

void UIPanelLayer::Hide(UIBase* panel) {
    // The entry goes only when the panel reports that it is hidden, so a panel still playing its
    // hide transition counts as active.
    panel->Hide([this, panel] {
        std::erase_if(activeList, [panel](const PanelListItem& item) { return item.panel == panel; });
    });
}

void UIPanelLayer::HideAll() {
    const auto active = activeList;
    for (auto it = active.rbegin(); it != active.rend(); ++it) Hide(it->panel->ID());
}

}  // namespace Zelt::UI
