// Context UIs of an owner entity: each is an entity of its own, named in the owner's list.
#pragma once

#include <string>

class GameEntity;

struct ContextUIExtensions {
    // The owner needs a UniqueId. Several of one template may be added.
    static GameEntity* AddContextUI(GameEntity& owner, const std::string& pathToPrefab);
    // Removes the last entry with the path (in place) and flags its entity Destroyed.
    static void RemoveContextUI(GameEntity& owner, const std::string& pathToPrefab);
    static bool HasContextUI(const GameEntity& owner, const std::string& pathToPrefab);
};
