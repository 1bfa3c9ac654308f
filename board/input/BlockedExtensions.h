// Per-entity blockers: a set of names in Blocked; an entity with any is skipped by the entity
// timers and cannot be tapped or dragged.
#pragma once

#include <string>

class GameEntity;

struct BlockedExtensions {
    // Adds the name once; the list changes in place (no component event) when Blocked is there.
    static void Block(GameEntity& entity, const std::string& blocker);
    // Removes the name when held, and Blocked with the last one.
    static void Unblock(GameEntity& entity, const std::string& blocker);
};
