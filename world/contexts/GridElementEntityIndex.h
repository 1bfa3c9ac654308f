// The primary index of grid elements by covered cell: each Game entity with GridElementPosition and
// GridElementDefinition (and not Destroyed) is listed under one key per cell of its footprint.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ecs/Context.h"
#include "platform/ecs/EntityIndex.h"
#include "world/game/GameEntity.h"

class GameContext;

class GridElementEntityIndex final : public Platform::Ecs::PrimaryEntityIndex<GameEntity, std::int32_t> {
public:
    explicit GridElementEntityIndex(GameContext& context);

    // The element covering that cell on that layer, or null.
    GameEntity* GetEntityAtGridCell(std::int32_t gridId, std::int32_t layer, Platform::int2 position) const;

    // 21240983 + 29791 * gridId + 961 * x + 31 * y + layer, wrapping at 32 bits.
    static std::int32_t GetGridElementHashCode(std::int32_t gridId, Platform::int3 position);
    static std::int32_t GetGridElementHashCode(std::int32_t gridId, Platform::int2 cell, std::int32_t layer);

    // The keys of every covered cell, row by row; the component of the change, when it is the
    // element's position or definition, stands in for the entity's own (so a removal finds the
    // old keys).
    static std::vector<std::int32_t> GetGridPositions(GameEntity& entity, Platform::Ecs::IComponent* component);
};
