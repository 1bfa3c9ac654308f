/*
 * Shows tutorial highlights of two kinds: UI elements, found by id among the highlighters that
 * Initialize collects, and board pieces or tiles. Every change ends in UpdateRaycast, which
 * derives what is shown from isBoardHighlighted and activeUiHighlights. Lifted renderers are
 * recorded in sortingGroups so that RemoveBoardHighlight can restore them all together, while UI
 * highlights are removed one id at a time. Initialize must run before AddHighlight, because an id
 * not yet collected highlights nothing.
 */
#include "shell/tutorial/HighlightModule.h"

#include <algorithm>

#include "board/entityview/ViewController.h"
#include "board/grid/GridElementExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/WorldRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/widgets/UIHighlighter.h"
#include "world/contexts/Contexts.h"
#include "world/contexts/ContextsExtensions.h"

namespace {

constexpr int LiftedSortingOrder = 100;

}  // namespace

// Keys in the map must match this text exactly, space included: x = 3 and y = -1 give "(3, -1)".
std::string HighlightModule::CellKey(Platform::int2 cell) {
    return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
}

void HighlightModule::Initialize() {
    UILayer = Platform::Render::SortingLayers::IndexOf("UI");
    DefaultLayer = Platform::Render::SortingLayers::IndexOf("Default");
    highlighters.clear();
    if (canvas) {
        for (auto* highlighter : canvas->gameObject()->GetComponentsInChildren<UIHighlighter>(true)) {
            if (highlighter->ID().empty() || highlighters.count(highlighter->ID())) continue;  // first one wins
            highlighters[highlighter->ID()] = highlighter;
        }
    }
    UpdateRaycast();
}

void HighlightModule::UpdateRaycast() {
    const bool highlighted = isBoardHighlighted || !activeUiHighlights.empty();
    // The image needs both a highlight and an active dark object. A UI highlight added with darken
    // false while dark is inactive therefore activates parent but leaves the image disabled.
    if (image) image->enabled(highlighted && dark && dark->activeSelf());
    if (parent) parent->gameObject()->SetActive(highlighted);
}

void HighlightModule::AddHighlight(const std::string& id, bool raycast, bool darken) {
    auto found = highlighters.find(id);
    // An id can be in the map while its reference is empty; it is then treated like an unknown id.
    if (found != highlighters.end() && found->second) {
        UIHighlighter* highlighter = found->second.Get();
        const bool active = std::any_of(activeUiHighlights.begin(), activeUiHighlights.end(),
                                        [&](const Platform::Ref<UIHighlighter>& h) { return h.Get() == highlighter; });
        // Removing first keeps a single entry per highlighter in the active list, and lets a
        // repeated call apply a different raycast value.
        if (active) RemoveHighlight(id);
        highlighter->Highlight(raycast);
        activeUiHighlights.emplace_back(highlighter);
        // While a board highlight is on, dark is activated even if the caller passed darken as
        // false.
        if (dark && (darken || isBoardHighlighted)) dark->SetActive(true);
    }
    UpdateRaycast();
}

void HighlightModule::RemoveHighlight(const std::string& id) {
    auto found = highlighters.find(id);
    if (found != highlighters.end()) {
        if (UIHighlighter* highlighter = found->second.Get()) {
            highlighter->RemoveHighlight();
            // The sweep also drops entries whose reference has become empty, since a leftover
            // entry would keep the list non-empty and parent active.
            activeUiHighlights.erase(std::remove_if(activeUiHighlights.begin(), activeUiHighlights.end(),
                                                    [&](const Platform::Ref<UIHighlighter>& h) {
                                                        return !h || h.Get() == highlighter;
                                                    }),
                                     activeUiHighlights.end());
        }
    }
    UpdateRaycast();
}

// Cells without a highlight object are skipped, yet the board counts as highlighted afterwards,
// even for an empty list.
void HighlightModule::HighlightTiles(const std::vector<Platform::int2>& cells) {
    for (const auto& cell : cells) ShowTile(cell);
    BoardHighlighted();
}

void HighlightModule::Lift(Platform::GameObject* object) {
    // World renderers have no sorting groups: each renderer of the object and its children moves
    // to the "UI" layer at the lifted order, and is put back later.
    Lifted lifted{object, {}};
    for (auto* renderer : object->GetComponentsInChildren<Platform::Render::WorldRenderer>(true)) {
        // The layer and order must be recorded before the two setters below run, or the lifted
        // values would be stored as the ones to restore.
        lifted.renderers.push_back({renderer, {renderer->sortingLayerName(), renderer->sortingOrder()}});
        renderer->sortingLayerName("UI");
        renderer->sortingOrder(LiftedSortingOrder);
    }
    sortingGroups.push_back(std::move(lifted));
}

void HighlightModule::ShowTile(Platform::int2 cell) {
    auto found = objects.find(CellKey(cell));
    if (found != objects.end() && found->second) found->second->SetActive(true);
}

void HighlightModule::BoardHighlighted() {
    isBoardHighlighted = true;
    if (dark) dark->SetActive(true);
    UpdateRaycast();
}

void HighlightModule::RemoveBoardHighlight() {
    // Switches off every board highlight object, whichever call turned it on.
    for (auto& [key, object] : objects) {
        if (object) object->SetActive(false);
    }
    // Last lifted first, so whatever was recorded first is what stays.
    for (auto lifted = sortingGroups.rbegin(); lifted != sortingGroups.rend(); ++lifted) {
        for (auto& [renderer, before] : lifted->renderers) {
            // The record holds a plain Behaviour reference, so the cast gets the renderer back; an
            // empty reference gives null and is skipped.
            if (auto* r = dynamic_cast<Platform::Render::WorldRenderer*>(renderer.Get())) {
                r->sortingLayerName(before.first);
                r->sortingOrder(before.second);
            }
        }
    }
    sortingGroups.clear();
    isBoardHighlighted = false;
    // Active UI highlights are left alone, so parent stays active after this call if there are
    // still some.
    UpdateRaycast();
}

// True means the module takes the touch, false lets it through to what lies below. A touch inside
// the rectangle of one active highlight object is enough to let it through.
bool HighlightModule::IsRaycastLocationValid(Platform::float2 screenPoint, const Platform::Camera*) const {
    if (!gameObject()->activeInHierarchy()) return true;
    for (const auto& [key, object] : objects) {
        Platform::GameObject* go = object.Get();
        if (!go || !go->activeInHierarchy()) continue;
        auto* rect = dynamic_cast<Platform::Ui::RectTransform*>(go->transform());
        if (rect && rect->ContainsWorldPoint(screenPoint)) return false;
    }
    return true;
}

// Highlights every entity that has one of the config ids, either by lifting its view object or by
// showing the tiles it covers. One call can do both, since the choice is made for each entity.
void HighlightModule::HighlightPieces(const std::vector<std::string>& pieceIds, bool useSortingOrder) {
    auto& game = *Contexts::sharedInstance().game;
    for (const auto& pieceId : pieceIds) {
        // A copy: activating objects must not disturb the index set being walked.
        const auto entities = ContextsExtensions::GetEntitiesWithConfigId(game, pieceId);
        for (GameEntity* entity : entities) {
            // An entity without a grid position is passed over even if it has a view that could be
            // lifted.
            if (!entity->hasGridElementPosition()) continue;
            Platform::GameObject* viewObject = nullptr;
            if (entity->hasView() && entity->view()->controller) viewObject = entity->view()->controller->gameObject();
            // Lifting needs a view object; an entity without one falls through to its tiles even
            // when useSortingOrder is true.
            if (useSortingOrder && viewObject) {
                // Lifted once: a second record would take the lifted layer as the one to restore.
                const bool lifted = std::any_of(sortingGroups.begin(), sortingGroups.end(),
                                                [&](const Lifted& l) { return l.object.Get() == viewObject; });
                if (!lifted) Lift(viewObject);
                continue;
            }
            const Platform::int2 origin = GridElementExtensions::GetGridPosition(*entity->gridElementPosition());
            const Platform::int2 size = GridElementExtensions::GetGridElementSize(*entity);
            // Goes through all the positions the element covers from its origin and size, not the
            // origin alone.
            for (const auto& cell : GridElementExtensions::GetGridPositions(origin, size)) ShowTile(cell);
        }
    }
    // Reached even when no entity matched, so the screen darkens all the same.
    BoardHighlighted();
}
