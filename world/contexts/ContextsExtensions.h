// Look-ups over the entity indices the root registers. Multi-value look-ups answer with the
// index's own live set for the key (kept, empty, for a key no entity has); primary ones with the
// entity or null.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Math.h"
#include "platform/ecs/EntitySet.h"

// Declarations are enough here, as the types appear only in references, pointers and set aliases;
// a source that uses their members includes the context headers itself.
class ConfigContext;
class ConfigEntity;
class GameContext;
class GameEntity;
class MetaContext;
class MetaEntity;
class QuestContext;
class QuestEntity;

// Holds no state; where a name is overloaded, the type of the context argument picks the index and
// the entity type.
struct ContextsExtensions {
    using GameSet = Platform::Ecs::EntitySet<GameEntity>;
    using MetaSet = Platform::Ecs::EntitySet<MetaEntity>;
    using QuestSet = Platform::Ecs::EntitySet<QuestEntity>;
    using ConfigSet = Platform::Ecs::EntitySet<ConfigEntity>;

    // Bind the result to a reference to follow the live set; copy it before a loop that changes
    // config ids, since such a change moves entities between sets.
    static const GameSet& GetEntitiesWithConfigId(GameContext& context, const std::string& id);
    static const MetaSet& GetEntitiesWithConfigId(MetaContext& context, const std::string& id);
    static const QuestSet& GetEntitiesWithConfigId(QuestContext& context, const std::string& id);

    // The grid id finds one grid entity here, but a set of definitions in the next look-up.
    static GameEntity* GetEntityWithGrid(GameContext& context, std::int32_t gridId);
    static const GameSet& GetEntitiesWithGridElementDefinition(GameContext& context, std::int32_t gridId);
    static GameEntity* GetEntityAtGridCell(GameContext& context, std::int32_t gridId, std::int32_t layer,
                                           Platform::int2 position);
    static GameEntity* GetEntityWithScene(GameContext& context, const std::string& name);

    static const ConfigSet& GetEntitiesWithTag(ConfigContext& context, const std::string& tag);
    static const QuestSet& GetEntitiesWithTaskSetTask(QuestContext& context, const std::string& setId);

    // Ids are looked up in the given context only, so an id known to meta gives null from game
    // unless game has it too.
    static GameEntity* GetEntityWithUniqueId(GameContext& context, const std::string& id);
    static ConfigEntity* GetEntityWithUniqueId(ConfigContext& context, const std::string& id);
    static MetaEntity* GetEntityWithUniqueId(MetaContext& context, const std::string& id);
    static QuestEntity* GetEntityWithUniqueId(QuestContext& context, const std::string& id);
};
