// The multi-value index of Config entities by tag: an entity is listed under every entry of its
// Tag component's tag list.
#pragma once

#include <string>
#include <vector>

#include "platform/ecs/Context.h"
#include "platform/ecs/EntityIndex.h"
#include "world/config/ConfigEntity.h"

class ConfigContext;

class TagEntityIndex final : public Platform::Ecs::EntityIndex<ConfigEntity, std::string> {
public:
    explicit TagEntityIndex(ConfigContext& context);

    // The live set of entities with that tag (kept, empty, for an unknown tag).
    const Platform::Ecs::EntitySet<ConfigEntity>& GetEntitiesWithTag(const std::string& tag);

    // The tag list of the component of the change when it is a Tag, else of the entity's Tag.
    static std::vector<std::string> GetTags(ConfigEntity& entity, Platform::Ecs::IComponent* component);
};
