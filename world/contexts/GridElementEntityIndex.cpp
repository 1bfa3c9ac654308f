/*
 * Keeps two maps in step with the context's groups: key to element, and element to its own keys.
 * Activate subscribes to both groups and then lists the elements already in them; from then on the
 * group events lead to Refresh, which works out the wanted keys, checks them and only then changes
 * the maps. A replace arrives as a removed event followed by an added one, so the old value waits
 * in replaced_ until Refresh accepts the new one or RestoreReplaced puts it back. The lookups only
 * read the maps.
 */
#include "world/contexts/GridElementEntityIndex.h"

#include <algorithm>

#include "platform/ecs/EcsException.h"
#include "world/contexts/Contexts.h"
#include "world/game/GameContext.h"
#include "world/game/GameComponentsLookup.h"
#include "world/game/GameMatcher.h"

namespace {
bool InRange(std::int32_t v) { return v >= 0 && v <= GridElementEntityIndex::MaxCell; }
}  // namespace

// Membership of elements_ decides who is listed; sized_ is there for its events alone. The
// lifetime handle is kept so that Unsubscribe can tell whether the groups still exist.
GridElementEntityIndex::GridElementEntityIndex(GameContext& context)
    : name_(Contexts::GridElementEntityIndex),
      elements_(&context.GetGroup(GameMatcher::AllOf({GameComponentsLookup::GridElementPosition,
                                                      GameComponentsLookup::GridElementDefinition})
                                      .NoneOf({GameComponentsLookup::Destroyed}))),
      sized_(&context.GetGroup(GameMatcher::AllOf({GameComponentsLookup::GridElementPosition,
                                                   GameComponentsLookup::GridElementDefinition,
                                                   GameComponentsLookup::GridElementSize})
                                   .NoneOf({GameComponentsLookup::Destroyed}))),
      lifetime_(context.lifetime()) {
    Activate();
}

// The handlers capture this, so they have to leave the groups before the index goes away.
GridElementEntityIndex::~GridElementEntityIndex() { Unsubscribe(); }

void GridElementEntityIndex::Activate() {
    // A second subscription would run each handler twice and lose track of nothing but add
    // needless work, so a repeated call does nothing.
    if (active_) return;
    active_ = true;
    for (Platform::Ecs::Group* group : {elements_, sized_}) {
        Subscription s{group};
        // An element with a size is in both groups, so one move can reach Refresh twice; the
        // second run finds the same keys and returns early.
        s.added = group->OnEntityAdded.Add(
            [this](Platform::Ecs::Group&, Platform::Ecs::Entity& e, int index, Platform::Ecs::IComponent*) {
                auto& entity = static_cast<GameEntity&>(e);
                try {
                    Refresh(entity);
                } catch (...) {
                    // Puts the old value back first, then lets the exception go on to whoever made
                    // the change.
                    RestoreReplaced(entity, index);
                    throw;
                }
                // The new value was accepted, so the old one is dropped and cannot be restored by
                // a later failure.
                replaced_ = {};
            });
        // A replace raises removed then added while the entity stays a member: the added does the
        // work, the removed keeps the old value in case the new one is refused.
        s.removed = group->OnEntityRemoved.Add(
            [this](Platform::Ecs::Group& g, Platform::Ecs::Entity& e, int index, Platform::Ecs::IComponent* old) {
                auto& entity = static_cast<GameEntity&>(e);
                // Still a member means a replace is under way. Otherwise the entity left the
                // group: out of elements_ it loses its keys, while out of sized_ alone it shrinks
                // to a single cell.
                if (g.ContainsEntity(e)) RememberReplaced(entity, index, old);
                else Refresh(entity);
            });
        subscriptions_.push_back(s);
    }
    // Entities that joined before the subscription raise no event for it, so they are listed here
    // by hand.
    std::vector<GameEntity*> current;
    elements_->GetEntities(current);
    for (GameEntity* e : current) Refresh(*e);
}

void GridElementEntityIndex::Deactivate() {
    if (!active_) return;
    Unsubscribe();
    // Without events the maps would go stale, so they are emptied; Activate fills them again from
    // the group.
    entities_.clear();
    keysOf_.clear();
}

void GridElementEntityIndex::Unsubscribe() {
    if (!active_) return;
    active_ = false;
    // Once the context is gone its groups are gone too, and the stored group pointers must not be
    // followed.
    if (!lifetime_.expired())
        for (const Subscription& s : subscriptions_) {
            s.group->OnEntityAdded.Remove(s.added);
            s.group->OnEntityRemoved.Remove(s.removed);
        }
    subscriptions_.clear();
}

// Everything that can refuse the change comes before the first write to the maps. Example: grid 0,
// anchor (2, 3), layer 0 and size 2 x 1 want the keys 21242998 for (2, 3) and 21243959 for (3, 3).
void GridElementEntityIndex::Refresh(GameEntity& entity) {
    std::vector<std::int32_t> wanted;
    // A disabled entity, or one outside the group, wants no keys, and the code below then takes
    // away those it had.
    if (entity.isEnabled() && elements_->ContainsEntity(entity)) {
        const Platform::int3 anchor = entity.gridElementPosition()->position;
        const std::int32_t gridId = entity.gridElementDefinition()->gridId;
        const Platform::int2 size = entity.hasGridElementSize() ? entity.gridElementSize()->size : Platform::int2{1, 1};
        // A size of zero or less in either direction covers no cell, so the element is not listed.
        for (int i = 0; i < size.y; ++i) {
            for (int j = 0; j < size.x; ++j) {
                const Platform::int2 cell{anchor.x + j, anchor.y + i};
                // Tested per cell, not just at the anchor: x = 30 with a width of 2 reaches 31 and
                // is refused.
                if (!InRange(cell.x) || !InRange(cell.y) || !InRange(anchor.z))
                    throw Platform::Ecs::EntityIndexException(
                        "Grid cell (" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ") on layer " +
                            std::to_string(anchor.z) + " is outside the range of index '" + name_ + "'!",
                        "Cells and layers of grid elements run from 0 to " + std::to_string(MaxCell) + "; " +
                            entity.ToString() + " keeps its previous cells.");
                wanted.push_back(GetGridElementHashCode(gridId, cell, anchor.z));
            }
        }
    }
    auto own = keysOf_.find(&entity);
    // Keys are built in a fixed order, so equal lists mean an unchanged footprint.
    if (own == keysOf_.end() ? wanted.empty() : own->second == wanted) return;
    for (std::int32_t key : wanted) {
        auto it = entities_.find(key);
        // The element's own keys are no conflict, so a wide element may move by one cell onto part
        // of its old footprint.
        if (it != entities_.end() && it->second != &entity)
            throw Platform::Ecs::EntityIndexException(
                "Entity for key '" + std::to_string(key) + "' already exists in index '" + name_ + "'!",
                "A primary entity index holds one entity per key; " + entity.ToString() + " cannot have the key of " +
                    it->second->ToString() + ".");
    }
    // Old keys go before new ones are entered; in the other order, a cell in both footprints would
    // be erased again.
    if (own != keysOf_.end()) {
        for (std::int32_t key : own->second) {
            auto it = entities_.find(key);
            if (it != entities_.end() && it->second == &entity) entities_.erase(it);
        }
    }
    for (std::int32_t key : wanted) entities_[key] = &entity;
    // An element without keys gets no entry, so keysOf_ holds listed elements only.
    if (wanted.empty()) {
        keysOf_.erase(&entity);
    } else {
        keysOf_[&entity] = std::move(wanted);
    }
}

void GridElementEntityIndex::RememberReplaced(GameEntity& entity, int index, Platform::Ecs::IComponent* old) {
    // Clears leftovers first; for a component of another type the entity then stays null and
    // RestoreReplaced does nothing.
    replaced_ = {};
    if (auto* position = dynamic_cast<const GridElementPositionComponent*>(old)) {
        replaced_.position = position->position;
    } else if (auto* size = dynamic_cast<const GridElementSizeComponent*>(old)) {
        replaced_.size = size->size;
    } else if (auto* definition = dynamic_cast<const GridElementDefinitionComponent*>(old)) {
        replaced_.gridId = definition->gridId;
    } else {
        return;
    }
    replaced_.entity = &entity;
    replaced_.index = index;
}

void GridElementEntityIndex::RestoreReplaced(GameEntity& entity, int index) {
    const Replaced old = replaced_;
    replaced_ = {};
    // Only a value kept for this very entity and component is put back. After a first add there is
    // no earlier value, and the component stays as it is.
    if (old.entity != &entity || old.index != index) return;
    // In place, without events: the index never took the new value, and listeners of the replace
    // read the component only on their next pass, when it holds the old value again.
    if (index == GameComponentsLookup::GridElementPosition && entity.hasGridElementPosition())
        entity.gridElementPosition()->position = old.position;
    else if (index == GameComponentsLookup::GridElementSize && entity.hasGridElementSize())
        entity.gridElementSize()->size = old.size;
    else if (index == GameComponentsLookup::GridElementDefinition && entity.hasGridElementDefinition())
        entity.gridElementDefinition()->gridId = old.gridId;
}

GameEntity* GridElementEntityIndex::GetEntity(std::int32_t key) const {
    auto it = entities_.find(key);
    return it == entities_.end() ? nullptr : it->second;
}

GameEntity* GridElementEntityIndex::GetEntityAtGridCell(std::int32_t gridId, std::int32_t layer,
                                                        Platform::int2 position) const {
    // Needed because a cell outside the range shares its key with a real one: x = 0, y = 31 gives
    // the same sum as x = 1, y = 0.
    if (!InRange(position.x) || !InRange(position.y) || !InRange(layer)) return nullptr;
    return GetEntity(GetGridElementHashCode(gridId, position, layer));
}

std::vector<std::int32_t> GridElementEntityIndex::GetKeys(const GameEntity& entity) const {
    auto it = keysOf_.find(&entity);
    return it == keysOf_.end() ? std::vector<std::int32_t>{} : it->second;
}

std::int32_t GridElementEntityIndex::GetGridElementHashCode(std::int32_t gridId, Platform::int3 position) {
    return GetGridElementHashCode(gridId, Platform::int2{position.x, position.y}, position.z);
}

// Within a grid the offsets run from 0 to 961 * 30 + 31 * 30 + 30 = 29790, one less than the step
// between grids, so neighbouring grids do not overlap.
std::int32_t GridElementEntityIndex::GetGridElementHashCode(std::int32_t gridId, Platform::int2 cell,
                                                            std::int32_t layer) {
    // Unsigned arithmetic: the wrap-around is defined there, and the conversion back is modular.
    const std::uint32_t key = 21240983u + 29791u * static_cast<std::uint32_t>(gridId) +
                              961u * static_cast<std::uint32_t>(cell.x) + 31u * static_cast<std::uint32_t>(cell.y) +
                              static_cast<std::uint32_t>(layer);
    return static_cast<std::int32_t>(key);
}

// Size always comes from the entity, even when the component is a size. The entity must hold
// whichever of position and definition the component does not supply. Unlike Refresh, this does
// not test the range of the cells.
std::vector<std::int32_t> GridElementEntityIndex::GetGridPositions(GameEntity& entity,
                                                                   Platform::Ecs::IComponent* component) {
    const auto* position = dynamic_cast<const GridElementPositionComponent*>(component);
    if (position == nullptr) position = entity.gridElementPosition();
    const auto* definition = dynamic_cast<const GridElementDefinitionComponent*>(component);
    if (definition == nullptr) definition = entity.gridElementDefinition();
    const Platform::int2 size = entity.hasGridElementSize() ? entity.gridElementSize()->size : Platform::int2{1, 1};

    std::vector<std::int32_t> keys;
    // A negative size counts as zero here; converted to an unsigned count it would ask for a huge
    // reservation.
    keys.reserve(static_cast<std::size_t>(std::max(0, size.x) * std::max(0, size.y)));
    const Platform::int3 anchor = position->position;
    for (int i = 0; i < size.y; ++i) {
        for (int j = 0; j < size.x; ++j) {
            keys.push_back(GetGridElementHashCode(definition->gridId, Platform::int2{anchor.x + j, anchor.y + i}, anchor.z));
        }
    }
    return keys;
}
