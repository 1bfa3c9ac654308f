/*
 * Turns JSON text into panel ids with optional records, then hands them to the panel layer as a
 * layout of update functions. Parse returns a complete asset or throws, and LoadBasePanels does
 * the handover if a UIControlModule is registered.
 */
#include "ui/framework/UIBasePanels.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "framework/logging/Dbg.h"
#include "platform/core/Exceptions.h"
#include "platform/engine/Resources.h"

#include "ui/framework/UIControlModule.h"
#include "ui/framework/UIManager.h"

namespace Zelt::UI {

void UIBasePanels::LoadBasePanels(bool showImmediately) const {
    PanelLayout layout;
    for (const auto& panel : panels) {
        auto record = panel.properties;
        // Ignores the clone it is given and returns the asset's own record, or null for an entry
        // without one. The captured pointer keeps the record alive independently of this asset.
        layout.Add(panel.id, [record](std::shared_ptr<IUIProperties>) -> std::shared_ptr<IUIProperties> { return record; });
    }
    if (auto* control = UIManager::GetModule<UIControlModule>()) control->SetBasePanels(layout, showImmediately);
}

UIBasePanels UIBasePanels::Parse(const std::string& json) {
    // With exceptions off, malformed text comes back as a discarded value, checked next.
    const auto root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) throw Platform::FormatException("Base panels: the text is not a JSON object.");
    UIBasePanels asset;
    const auto panels = root.find("panels");
    if (panels == root.end()) return asset;
    if (!panels->is_array()) throw Platform::FormatException("Base panels: \"panels\" is not a list.");
    for (const auto& entry : *panels) {
        if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string())
            throw Platform::FormatException("Base panels: an entry has no text \"id\".");
        OverriddenPanelData panel;
        panel.id = entry["id"].get<std::string>();
        // A missing or non-object value leaves the record null, while {} creates one with the
        // default priority.
        if (const auto props = entry.find("properties"); props != entry.end() && props->is_object()) {
            panel.properties = std::make_shared<UIPanelProperties>();
            if (const auto priority = props->find("priority"); priority != props->end()) {
                // The type is tested before the value is read: 1 passes, while 2, -1 and 1.0 are
                // refused.
                if (!priority->is_number_integer() || priority->get<int>() < 0 || priority->get<int>() > 1)
                    throw Platform::FormatException("Base panels: panel '" + panel.id + "' has a priority that is not 0 or 1.");
                panel.properties->priority = static_cast<UIPanelPriority>(priority->get<int>());
            }
        }
        asset.panels.push_back(std::move(panel));
    }
    return asset;
}

// Parse finishes before the assignment, so a throw leaves the current panels untouched.
void UIBasePanels::FillFields(const std::string& json) { *this = Parse(json); }

UIBasePanels* UIBasePanels::Load(const std::string& path) {
    // A malformed asset is refused (and logged) by the resource loader.
    return Platform::Resources::Load<UIBasePanels>(path);
}

}  // namespace Zelt::UI
