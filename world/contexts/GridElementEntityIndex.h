// The primary index of grid elements by covered cell: each enabled Game entity with
// GridElementPosition and GridElementDefinition (and not Destroyed) is listed under one key per
// cell of its footprint (GridElementSize, 1 x 1 without).
//
// The index keeps each element's own key list, so a move or a resize gives up exactly the keys
// it held. A change is all or nothing: a footprint that would cover a cell another element holds,
// or reach a cell or layer outside 0..MaxCell, raises EntityIndexException and the element keeps
// its old keys; a refused replace of its position, size or grid also puts the component's old
// value back before raising, so the component and the index agree. An entity being destroyed
// never re-enters while its components are removed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ecs/Group.h"
#include "platform/ecs/IEntityIndex.h"
#include "world/game/GameEntity.h"

class GameContext;

class GridElementEntityIndex final : public Platform::Ecs::IEntityIndex {
public:
    // Cells and layers run from 0 to 30: the key's base of 31 makes larger values collide.
    static constexpr std::int32_t MaxCell = 30;

    explicit GridElementEntityIndex(GameContext& context);
    ~GridElementEntityIndex() override;
    GridElementEntityIndex(const GridElementEntityIndex&) = delete;
    GridElementEntityIndex& operator=(const GridElementEntityIndex&) = delete;

    const std::string& name() const override { return name_; }
    void Activate() override;
    void Deactivate() override;

    // The element listed under the key, or null.
    GameEntity* GetEntity(std::int32_t key) const;
    // The element covering that cell on that layer, or null (also for a cell outside the range).
    GameEntity* GetEntityAtGridCell(std::int32_t gridId, std::int32_t layer, Platform::int2 position) const;
    // The keys the element is listed under now, row by row; empty when it is not listed.
    std::vector<std::int32_t> GetKeys(const GameEntity& entity) const;

    // 21240983 + 29791 * gridId + 961 * x + 31 * y + layer, wrapping at 32 bits.
    static std::int32_t GetGridElementHashCode(std::int32_t gridId, Platform::int3 position);
    static std::int32_t GetGridElementHashCode(std::int32_t gridId, Platform::int2 cell, std::int32_t layer);

    // The keys of every covered cell, row by row; the component of the change, when it is the
    // element's position or definition, stands in for the entity's own.
    static std::vector<std::int32_t> GetGridPositions(GameEntity& entity, Platform::Ecs::IComponent* component);

private:
    struct Subscription {
        Platform::Ecs::Group* group;
        Platform::Ecs::Group::ChangedEvent::Token added = 0;
        Platform::Ecs::Group::ChangedEvent::Token removed = 0;
    };
    // Brings the element's keys in line with its components, or throws and keeps them.
    void Refresh(GameEntity& entity);
    // The old value of a component being replaced, between the group's removed and added events.
    struct Replaced {
        const GameEntity* entity = nullptr;
        int index = -1;
        Platform::int3 position{};
        Platform::int2 size{};
        std::int32_t gridId = 0;
    };
    void RememberReplaced(GameEntity& entity, int index, Platform::Ecs::IComponent* old);
    void RestoreReplaced(GameEntity& entity, int index);
    void Unsubscribe();

    std::string name_;
    Platform::Ecs::Group* elements_;
    Platform::Ecs::Group* sized_;  // elements with a footprint of their own: a resize moves keys
    std::vector<Subscription> subscriptions_;
    std::weak_ptr<void> lifetime_;
    bool active_ = false;
    std::unordered_map<std::int32_t, GameEntity*> entities_;
    std::unordered_map<const GameEntity*, std::vector<std::int32_t>> keysOf_;
    Replaced replaced_;
};
