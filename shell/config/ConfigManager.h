// Configuration look-ups over the Config entities of the shared Contexts, and the merge of one
// configuration file into them.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Guid.h"
#include "platform/ecs/Matcher.h"
#include "world/contexts/Contexts.h"

struct ConfigManager {
    // Merges one file's text: one Config entity per id (an existing one is reused), each known
    // component added; a component already present is kept with an error line. Returns the
    // entities of the file in order (an empty text gives an empty list). Text that is not JSON
    // of that shape, or a component that does not read, throws ConfigLoadException naming the
    // entry; components read before the failure stay.
    static std::vector<ConfigEntity*> LoadJsonData(const std::string& data);
    // Throws ConfigLoadException when the resource does not exist.
    static std::vector<ConfigEntity*> LoadJsonFile(const std::string& resourcePath);

    // Null with an error line when the id is empty or unknown.
    static ConfigEntity* GetConfig(const std::string& id);
    // True when the id is not empty and a Config entity has it; writes nothing.
    static bool HasConfig(const std::string& id);
    // GetConfig of the entity's ConfigId; an entity without one fails in the accessor.
    template <typename TEntity>
        requires requires(const TEntity& e) { e.configId(); }
    static ConfigEntity* GetConfig(const TEntity& entity) {
        return GetConfig(entity.configId()->id);
    }
    // Every Config entity of the matcher's group, as a new list in the order the entities were
    // made (the order their ids first appear in the configuration).
    static std::vector<ConfigEntity*> GetConfig(const Platform::Ecs::Matcher& matcher);

    // Null with an error line when the id is empty or unknown.
    static MetaEntity* GetMetaEntity(const std::string& id);
    static MetaEntity* GetMetaEntity(const GameEntity& entity);

    // A UniqueId of a new random GUID ("8-4-4-4-12" lower-case hex).
    template <typename TEntity>
        requires requires(TEntity& e, const std::string& id) { e.AddUniqueId(id); }
    static void AddUniqueId(TEntity& entity) {
        entity.AddUniqueId(Platform::Guid::NewGuid().ToString());
    }
};
