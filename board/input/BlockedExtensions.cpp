/*
 * Keeps the names that block an entity in a shared list, with the component present while a name
 * is held. Two different blockers must both be lifted before the entity is free.
 */
#include "board/input/BlockedExtensions.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "world/game/GameEntity.h"

void BlockedExtensions::Block(GameEntity& entity, const std::string& blocker) {
    if (!entity.hasBlocked()) {
        entity.AddBlocked(std::make_shared<std::vector<std::string>>(std::vector<std::string>{blocker}));
        return;
    }
    auto& blockers = entity.blocked()->blockers;
    // The component may exist with a null list, which is replaced before the search.
    if (!blockers) blockers = std::make_shared<std::vector<std::string>>();
    if (std::find(blockers->begin(), blockers->end(), blocker) == blockers->end()) blockers->push_back(blocker);
}

void BlockedExtensions::Unblock(GameEntity& entity, const std::string& blocker) {
    if (!entity.hasBlocked()) return;
    auto& blockers = entity.blocked()->blockers;
    if (blockers) blockers->erase(std::remove(blockers->begin(), blockers->end(), blocker), blockers->end());
    if (!blockers || blockers->empty()) entity.RemoveBlocked();
}
