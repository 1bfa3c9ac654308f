/*
 * Keeps two records in step: a UI entity carrying the owner's id, the template path and a fresh id
 * of its own, and an entry with that path and id in the owner's list. Adding writes both; removing
 * takes the entry out and uses its id to find the entity. HasContextUI reads the list alone.
 */
#include "board/contextui/ContextUIExtensions.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Guid.h"
#include "world/contexts/ContextsExtensions.h"
#include "world/game/GameContext.h"
#include "world/game/GameEntity.h"

using Entry = AssignedContextUIsComponent::ContextUIData;

GameEntity* ContextUIExtensions::AddContextUI(GameEntity& owner, const std::string& pathToPrefab) {
    if (!owner.hasUniqueId())
        throw Platform::InvalidOperationException("A context UI needs an owner with a unique id: " + owner.ToString());
    auto& context = static_cast<GameContext&>(owner.context());
    GameEntity* ui = context.CreateEntity();
    ui->AddContextUIObject(owner.uniqueId()->id, pathToPrefab);
    // The path cannot tell two UIs of one template apart, so each gets a new id that links its
    // list entry to its entity.
    const std::string uid = Platform::Guid::NewGuid().ToString();
    ui->AddUniqueId(uid);
    if (owner.hasAssignedContextUIs() && owner.assignedContextUIs()->data) {
        // This copies the pointer, not the list: the entry is appended in place, and other holders
        // of the same list see it too.
        auto list = owner.assignedContextUIs()->data;
        list->push_back(Entry{pathToPrefab, uid});
        owner.ReplaceAssignedContextUIs(list);
    } else {
        owner.ReplaceAssignedContextUIs(std::make_shared<std::vector<Entry>>(std::vector<Entry>{Entry{pathToPrefab, uid}}));
    }
    return ui;
}

void ContextUIExtensions::RemoveContextUI(GameEntity& owner, const std::string& pathToPrefab) {
    if (!owner.hasAssignedContextUIs() || !owner.assignedContextUIs()->data) return;
    auto& list = *owner.assignedContextUIs()->data;
    auto it = std::find_if(list.rbegin(), list.rend(), [&](const Entry& e) { return e.pathToPrefab == pathToPrefab; });
    if (it == list.rend()) return;
    // Copied out first, since erasing the entry would destroy the string that is still needed for
    // the lookup.
    const std::string uid = it->uid;
    // A reverse iterator's base() is one past its element, hence the step. In [A, B, A] a search
    // for A stops at index 2, where base() is 3 and next(it).base() is 2, the entry to erase.
    list.erase(std::next(it).base());
    auto& context = static_cast<GameContext&>(owner.context());
    if (GameEntity* ui = ContextsExtensions::GetEntityWithUniqueId(context, uid)) ui->isDestroyed(true);
}

bool ContextUIExtensions::HasContextUI(const GameEntity& owner, const std::string& pathToPrefab) {
    if (!owner.hasAssignedContextUIs() || !owner.assignedContextUIs()->data) return false;
    const auto& list = *owner.assignedContextUIs()->data;
    return std::any_of(list.begin(), list.end(), [&](const Entry& e) { return e.pathToPrefab == pathToPrefab; });
}
