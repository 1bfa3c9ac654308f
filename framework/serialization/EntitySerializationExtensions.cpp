/*
 * Copies an entity's components into name-keyed maps, writes such maps as JSON, and reads JSON
 * back into components for new entities. Both directions rely on the context's ContextInfo, whose
 * component list supplies the copy, create, read and write functions by index, with a cached table
 * turning names into those indices. Reading is split in two: ReadComponents builds every component
 * without touching an entity, then AddAll moves them into a fresh one. Names the context does not
 * know are skipped in both directions.
 */
#include "framework/serialization/EntitySerializationExtensions.h"

#include <unordered_map>

#include "platform/core/Exceptions.h"
#include "platform/ecs/ContextInfo.h"

namespace {

// Context name -> component name -> index; built once per context name and kept.
std::unordered_map<std::string, std::unordered_map<std::string, int>>& ComponentIndexMap() {
    static std::unordered_map<std::string, std::unordered_map<std::string, int>> map;
    return map;
}

// The cache is keyed by the context's name alone, so contexts with equal names share the table
// built first, and component names changed after that are not seen. The returned reference stays
// valid as more contexts are added, because unordered_map does not move its elements when it
// grows.
const std::unordered_map<std::string, int>& TableOf(const Platform::Ecs::ContextInfo& info) {
    auto& cache = ComponentIndexMap();
    auto found = cache.find(info.name);
    if (found != cache.end()) return found->second;
    std::unordered_map<std::string, int> table;
    // emplace keeps the first entry, so a repeated name would resolve to its lowest index.
    for (std::size_t i = 0; i < info.componentNames.size(); ++i) table.emplace(info.componentNames[i], static_cast<int>(i));
    return cache.emplace(info.name, std::move(table)).first->second;
}

int IndexIn(const Platform::Ecs::ContextInfo& info, const std::string& name) {
    const auto& table = TableOf(info);
    auto it = table.find(name);
    return it == table.end() ? -1 : it->second;
}

}  // namespace

ComponentMap EntitySerializationExtensions::ToComponentMap(const Platform::Ecs::Entity& entity,
                                                           const ComponentTypes& componentTypes) {
    ComponentMap map;
    const auto& info = entity.contextInfo();
    // The map keeps the order of these indices, which sets the order of the names in it.
    for (int index : entity.GetComponentIndices()) {
        const auto& component = info.components[static_cast<std::size_t>(index)];
        if (!componentTypes.empty() &&
            std::find(componentTypes.begin(), componentTypes.end(), component.type) == componentTypes.end())
            continue;
        // The map owns its copy, so replacing or removing the component on the entity does not
        // take the entry away.
        map.Add(component.name, std::shared_ptr<Platform::Ecs::IComponent>(component.copy(*entity.GetComponent(index))));
    }
    return map;
}

std::vector<ComponentMap> EntitySerializationExtensions::ToComponentMapList(const Platform::Ecs::Group& group,
                                                                            const ComponentTypes& componentTypes) {
    std::vector<Platform::Ecs::Entity*> members;
    group.GetEntities(members);
    return ToComponentMapListOf(std::vector<const Platform::Ecs::Entity*>(members.begin(), members.end()),
                                componentTypes);
}

// The vector is taken by value because it is sorted here; the caller's own list keeps its order.
std::vector<ComponentMap> EntitySerializationExtensions::ToComponentMapListOf(
    std::vector<const Platform::Ecs::Entity*> entities, const ComponentTypes& componentTypes) {
    // Sorting makes the output independent of the order in which a group returns its entities;
    // equal creation indices keep their given order.
    std::stable_sort(entities.begin(), entities.end(), [](const Platform::Ecs::Entity* a, const Platform::Ecs::Entity* b) {
        return a->creationIndex() < b->creationIndex();
    });
    std::vector<ComponentMap> list;
    for (const auto* entity : entities) {
        ComponentMap map = ToComponentMap(*entity, componentTypes);
        // With a type selection, an entity that has none of the selected components drops out, so
        // positions in the list need not match positions in the input.
        if (!map.Empty()) list.push_back(std::move(map));
    }
    return list;
}

int EntitySerializationExtensions::GetComponentIndex(const Platform::Ecs::ContextBase& context, const std::string& id) {
    return IndexIn(context.contextInfo(), id);
}

std::unique_ptr<Platform::Ecs::IComponent> EntitySerializationExtensions::DeserializeComponent(
    const Platform::Ecs::ContextBase& context, int index, const Platform::Json::Json& data) {
    const auto& info = context.contextInfo();
    // This comes before the null test, so a bad index throws even when there is no data. It also
    // catches the -1 that GetComponentIndex gives for an unknown name.
    if (index < 0 || index >= info.totalComponents())
        throw Platform::IndexOutOfRangeException("No component of context " + info.name + " has the index " +
                                                 std::to_string(index) + ".");
    if (data.is_null()) return nullptr;
    const auto& component = info.components[static_cast<std::size_t>(index)];
    // The new component is owned from the start, so it is released if read throws.
    auto made = component.create();
    component.read(data, *made);
    return made;
}

std::vector<EntitySerializationExtensions::ReadComponent> EntitySerializationExtensions::ReadComponents(
    const Platform::Ecs::ContextBase& context, const Platform::Json::Json& map) {
    if (!map.is_object())
        throw Platform::FormatException("A component map of context " + context.name() +
                                        " must be a JSON object, not " + std::string(map.type_name()) + ".");
    std::vector<ReadComponent> components;
    for (auto it = map.begin(); it != map.end(); ++it) {
        int index = GetComponentIndex(context, it.key());
        // Skipped before its value is looked at, so malformed data under an unknown name raises no
        // error.
        if (index < 0) continue;
        auto component = DeserializeComponent(context, index, it.value());
        // An absent (null) component adds nothing.
        if (component) components.emplace_back(index, std::move(component));
    }
    return components;
}

// The components are moved out of the vector, which cannot be reused afterwards. On failure the
// entity is destroyed and the original exception passed on. DeserializeGroup reaches this once per
// map, so when the third map fails, the entities of the first two remain in the context.
void EntitySerializationExtensions::AddAll(Platform::Ecs::Entity& entity, std::vector<ReadComponent>& components) {
    try {
        for (auto& [index, component] : components) entity.AddComponent(index, std::move(component));
    } catch (...) {
        entity.Destroy();
        throw;
    }
}

// DeserializeGroup calls this first, so a value of the wrong kind creates no entities.
void EntitySerializationExtensions::RequireArray(const Platform::Json::Json& list) {
    if (!list.is_array())
        throw Platform::FormatException("A list of component maps must be a JSON array, not " +
                                        std::string(list.type_name()) + ".");
}

Platform::Json::Json EntitySerializationExtensions::ToJson(const Platform::Ecs::ContextInfo& info,
                                                             const ComponentMap& map) {
    // Starting from an explicit object makes an empty map come out as {} and not as null.
    Platform::Json::Json j = Platform::Json::Json::object();
    for (const auto& [name, component] : map) {
        // The index is looked up again by name, so info has to describe the context the map was
        // built from; otherwise entries are lost or given to another component's writer.
        int index = IndexIn(info, name);
        if (index < 0 || !component) continue;
        Platform::Json::Json value;
        info.components[static_cast<std::size_t>(index)].write(*component, value);
        j[name] = std::move(value);
    }
    return j;
}

Platform::Json::Json EntitySerializationExtensions::ToJson(const Platform::Ecs::ContextInfo& info,
                                                             const std::vector<ComponentMap>& list) {
    // An empty list is written as []. Unlike when the maps are built from entities, an empty map
    // is kept here and written as {}.
    Platform::Json::Json j = Platform::Json::Json::array();
    for (const auto& map : list) j.push_back(ToJson(info, map));
    return j;
}
