#include "world/contexts/GridElementEntityIndex.h"

#include <algorithm>

#include "world/contexts/Contexts.h"
#include "world/game/GameContext.h"
#include "world/game/GameComponentsLookup.h"
#include "world/game/GameMatcher.h"

GridElementEntityIndex::GridElementEntityIndex(GameContext& context)
    : PrimaryEntityIndex(Contexts::GridElementEntityIndex,
                         context.GetGroup(GameMatcher::AllOf({GameComponentsLookup::GridElementPosition,
                                                              GameComponentsLookup::GridElementDefinition})
                                              .NoneOf({GameComponentsLookup::Destroyed})),
                         KeysFunction(&GridElementEntityIndex::GetGridPositions)) {}

GameEntity* GridElementEntityIndex::GetEntityAtGridCell(std::int32_t gridId, std::int32_t layer,
                                                        Platform::int2 position) const {
    return GetEntity(GetGridElementHashCode(gridId, position, layer));
}

std::int32_t GridElementEntityIndex::GetGridElementHashCode(std::int32_t gridId, Platform::int3 position) {
    return GetGridElementHashCode(gridId, Platform::int2{position.x, position.y}, position.z);
}

std::int32_t GridElementEntityIndex::GetGridElementHashCode(std::int32_t gridId, Platform::int2 cell,
                                                            std::int32_t layer) {
    // Unsigned arithmetic: the wrap-around is defined there, and the conversion back is modular.
    const std::uint32_t key = 21240983u + 29791u * static_cast<std::uint32_t>(gridId) +
                              961u * static_cast<std::uint32_t>(cell.x) + 31u * static_cast<std::uint32_t>(cell.y) +
                              static_cast<std::uint32_t>(layer);
    return static_cast<std::int32_t>(key);
}

std::vector<std::int32_t> GridElementEntityIndex::GetGridPositions(GameEntity& entity,
                                                                   Platform::Ecs::IComponent* component) {
    const auto* position = dynamic_cast<const GridElementPositionComponent*>(component);
    if (position == nullptr) position = entity.gridElementPosition();
    const auto* definition = dynamic_cast<const GridElementDefinitionComponent*>(component);
    if (definition == nullptr) definition = entity.gridElementDefinition();
    const Platform::int2 size = entity.hasGridElementSize() ? entity.gridElementSize()->size : Platform::int2{1, 1};

    std::vector<std::int32_t> keys;
    keys.reserve(static_cast<std::size_t>(std::max(0, size.x) * std::max(0, size.y)));
    const Platform::int3 anchor = position->position;
    for (int i = 0; i < size.y; ++i) {
        for (int j = 0; j < size.x; ++j) {
            keys.push_back(GetGridElementHashCode(definition->gridId, Platform::int2{anchor.x + j, anchor.y + i}, anchor.z));
        }
    }
    return keys;
}
