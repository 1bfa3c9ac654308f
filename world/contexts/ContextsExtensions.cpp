/*
 * Answers typed look-ups by fetching a named index from the given context and asking it for a key.
 * Two templates cover the plain indices, one for sets and one for single entities, while the grid
 * cell and tag look-ups go to index classes of their own. Nothing is cached here: each call finds
 * its index anew, so results follow the context passed in, whether or not it belongs to the shared
 * root.
 */
#include "world/contexts/ContextsExtensions.h"

#include "platform/ecs/Context.h"
#include "platform/ecs/EntityIndex.h"
#include "world/contexts/Contexts.h"
#include "world/contexts/GridElementEntityIndex.h"
#include "world/contexts/TagEntityIndex.h"

namespace {

// The entity type is given by the caller and the key type deduced from the argument: a string id
// asks for EntityIndex<GameEntity, std::string>, an int32 grid id for EntityIndex<GameEntity,
// std::int32_t>. That type must be the one Contexts registered under the name.
template <typename TEntity, typename TKey, typename TContext>
const Platform::Ecs::EntitySet<TEntity>& Multi(TContext& context, const char* name, const TKey& key) {
    // The word "template" is required because the context's type is itself a template parameter;
    // without it the "<" would parse as less-than.
    return context.template GetEntityIndex<Platform::Ecs::EntityIndex<TEntity, TKey>>(name).GetEntities(key);
}

// Same deduction as above, for indices registered as primary; asking for a key held by many
// entities belongs to Multi.
template <typename TEntity, typename TKey, typename TContext>
TEntity* Primary(TContext& context, const char* name, const TKey& key) {
    return context.template GetEntityIndex<Platform::Ecs::PrimaryEntityIndex<TEntity, TKey>>(name).GetEntity(key);
}

}  // namespace

const ContextsExtensions::GameSet& ContextsExtensions::GetEntitiesWithConfigId(GameContext& context,
                                                                               const std::string& id) {
    return Multi<GameEntity>(context, Contexts::ConfigId, id);
}
const ContextsExtensions::MetaSet& ContextsExtensions::GetEntitiesWithConfigId(MetaContext& context,
                                                                               const std::string& id) {
    return Multi<MetaEntity>(context, Contexts::ConfigId, id);
}
const ContextsExtensions::QuestSet& ContextsExtensions::GetEntitiesWithConfigId(QuestContext& context,
                                                                                const std::string& id) {
    return Multi<QuestEntity>(context, Contexts::ConfigId, id);
}

// Gives the entity that carries the grid component itself, not the elements placed on the grid.
GameEntity* ContextsExtensions::GetEntityWithGrid(GameContext& context, std::int32_t gridId) {
    return Primary<GameEntity>(context, Contexts::Grid, gridId);
}
const ContextsExtensions::GameSet& ContextsExtensions::GetEntitiesWithGridElementDefinition(GameContext& context,
                                                                                            std::int32_t gridId) {
    return Multi<GameEntity>(context, Contexts::GridElementDefinition, gridId);
}
// The cell is named by grid, layer and position together, so the same position on another layer is
// a different look-up.
GameEntity* ContextsExtensions::GetEntityAtGridCell(GameContext& context, std::int32_t gridId, std::int32_t layer,
                                                    Platform::int2 position) {
    return context.GetEntityIndex<GridElementEntityIndex>(Contexts::GridElementEntityIndex)
        .GetEntityAtGridCell(gridId, layer, position);
}
GameEntity* ContextsExtensions::GetEntityWithScene(GameContext& context, const std::string& name) {
    return Primary<GameEntity>(context, Contexts::Scene, name);
}

// Goes to the custom tag index, which exists on the config context alone.
const ContextsExtensions::ConfigSet& ContextsExtensions::GetEntitiesWithTag(ConfigContext& context,
                                                                            const std::string& tag) {
    return context.GetEntityIndex<TagEntityIndex>(Contexts::TagEntityIndex).GetEntitiesWithTag(tag);
}
const ContextsExtensions::QuestSet& ContextsExtensions::GetEntitiesWithTaskSetTask(QuestContext& context,
                                                                                   const std::string& setId) {
    // The key is the set's id, so the answer is the entities whose task-set component names that
    // set.
    return Multi<QuestEntity>(context, Contexts::TaskSetTask, setId);
}

GameEntity* ContextsExtensions::GetEntityWithUniqueId(GameContext& context, const std::string& id) {
    return Primary<GameEntity>(context, Contexts::UniqueId, id);
}
// The look-up behind ConfigLookup, which adds the check for an empty id and the error lines.
ConfigEntity* ContextsExtensions::GetEntityWithUniqueId(ConfigContext& context, const std::string& id) {
    return Primary<ConfigEntity>(context, Contexts::UniqueId, id);
}
MetaEntity* ContextsExtensions::GetEntityWithUniqueId(MetaContext& context, const std::string& id) {
    return Primary<MetaEntity>(context, Contexts::UniqueId, id);
}
QuestEntity* ContextsExtensions::GetEntityWithUniqueId(QuestContext& context, const std::string& id) {
    return Primary<QuestEntity>(context, Contexts::UniqueId, id);
}
