// Entities to and from component-name maps: one map per entity, keyed by the generated component
// names in ascending component index, each value the component's public fields. Works over the
// information every context registers with the runtime, so it needs no world header.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/OrderedMap.h"
#include "platform/ecs/Context.h"
#include "platform/ecs/Entity.h"
#include "platform/ecs/Group.h"
#include "platform/json/JsonObject.h"

// Built from an entity: name -> a copy of the component, one level deep (lists, maps and records
// stay shared with the live component).
using ComponentMap = Platform::OrderedMap<std::string, std::shared_ptr<Platform::Ecs::IComponent>>;
// A selection of component classes; empty selects all.
using ComponentTypes = std::vector<std::type_index>;

struct EntitySerializationExtensions {
    static ComponentMap ToComponentMap(const Platform::Ecs::Entity& entity, const ComponentTypes& componentTypes = {});

    // Entities in ascending creation index; maps without entries are left out.
    static std::vector<ComponentMap> ToComponentMapList(const Platform::Ecs::Group& group,
                                                        const ComponentTypes& componentTypes = {});
    template <typename TEntity>
    static std::vector<ComponentMap> ToComponentMapList(const std::vector<TEntity*>& entities,
                                                        const ComponentTypes& componentTypes = {}) {
        return ToComponentMapListOf(std::vector<const Platform::Ecs::Entity*>(entities.begin(), entities.end()),
                                    componentTypes);
    }

    // The index of the component named id (exact match), or -1.
    static int GetComponentIndex(const Platform::Ecs::ContextBase& context, const std::string& id);

    // A new component of the class at index, read from data; null for JSON null. A value that
    // does not fit the class throws FormatException naming the member.
    static std::unique_ptr<Platform::Ecs::IComponent> DeserializeComponent(const Platform::Ecs::ContextBase& context,
                                                                           int index,
                                                                           const Platform::Json::Json& data);

    // A new entity with one component per known member of the JSON object map (unknown names are
    // skipped). Every component is read before the entity is made, and an entity whose components
    // cannot all be added is destroyed again, so a failure leaves no half-built entity behind.
    template <typename TEntity>
    static TEntity* DeserializeEntity(Platform::Ecs::Context<TEntity>& context, const Platform::Json::Json& map) {
        auto components = ReadComponents(context, map);
        TEntity* entity = context.CreateEntity();
        AddAll(*entity, components);
        return entity;
    }

    // One new entity per map of the JSON array, in order.
    template <typename TEntity>
    static std::vector<TEntity*> DeserializeGroup(Platform::Ecs::Context<TEntity>& context,
                                                  const Platform::Json::Json& list) {
        RequireArray(list);
        std::vector<TEntity*> entities;
        entities.reserve(list.size());
        for (const auto& map : list) entities.push_back(DeserializeEntity(context, map));
        return entities;
    }

    // The JSON form of maps built from entities of the context described by info.
    static Platform::Json::Json ToJson(const Platform::Ecs::ContextInfo& info, const ComponentMap& map);
    static Platform::Json::Json ToJson(const Platform::Ecs::ContextInfo& info, const std::vector<ComponentMap>& list);

private:
    using ReadComponent = std::pair<int, std::unique_ptr<Platform::Ecs::IComponent>>;
    static std::vector<ComponentMap> ToComponentMapListOf(std::vector<const Platform::Ecs::Entity*> entities,
                                                          const ComponentTypes& componentTypes);
    static std::vector<ReadComponent> ReadComponents(const Platform::Ecs::ContextBase& context,
                                                     const Platform::Json::Json& map);
    static void AddAll(Platform::Ecs::Entity& entity, std::vector<ReadComponent>& components);
    static void RequireArray(const Platform::Json::Json& list);
};
