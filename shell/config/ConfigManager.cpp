#include "shell/config/ConfigManager.h"

#include <algorithm>
#include <exception>

#include "framework/serialization/EntitySerializationExtensions.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/json/Json.h"
#include "shell/config/ConfigLoadException.h"
#include "world/contexts/ConfigLookup.h"
#include "world/contexts/ContextsExtensions.h"

namespace {

ConfigContext& Config() { return *Contexts::sharedInstance().config; }

}  // namespace

std::vector<ConfigEntity*> ConfigManager::LoadJsonData(const std::string& data) {
    std::vector<ConfigEntity*> entities;
    if (data.empty()) return entities;

    Platform::Json::Json root;
    try {
        root = Platform::Json::Parse(data);
    } catch (const Platform::FormatException& e) {
        throw ConfigLoadException("", "", std::string("not valid JSON: ") + e.what());
    }
    if (!root.is_object()) {
        throw ConfigLoadException("", "", std::string("expected an object of configuration ids, got ") + root.type_name());
    }

    ConfigContext& context = Config();
    for (const auto& [id, components] : root.items()) {
        if (!components.is_object()) {
            throw ConfigLoadException("", id, std::string("expected an object of components, got ") + components.type_name());
        }
        ConfigEntity* entity = ContextsExtensions::GetEntityWithUniqueId(context, id);
        if (!entity) {
            entity = context.CreateEntity();
            entity->AddUniqueId(id);
        }
        for (const auto& [name, value] : components.items()) {
            int index = EntitySerializationExtensions::GetComponentIndex(context, name);
            if (index < 0) continue;  // names of other contexts or older data are passed over
            std::unique_ptr<Platform::Ecs::IComponent> component;
            try {
                component = EntitySerializationExtensions::DeserializeComponent(context, index, value);
            } catch (const std::exception& e) {
                // Includes scripts that do not parse: their parse step runs inside the read.
                throw ConfigLoadException("", id + "." + name, e.what());
            }
            if (!component) continue;
            if (entity->HasComponent(index)) {
                Platform::Log::Error(name + " component is already added to " + id + " data!");
                continue;
            }
            entity->AddComponent(index, std::move(component));
        }
        entities.push_back(entity);
    }
    return entities;
}

std::vector<ConfigEntity*> ConfigManager::LoadJsonFile(const std::string& resourcePath) {
    auto text = Platform::Resources::LoadText(resourcePath);
    if (!text) throw ConfigLoadException(resourcePath, "", "the resource does not exist");
    try {
        return LoadJsonData(*text);
    } catch (const ConfigLoadException& e) {
        throw e.InFile(resourcePath);
    }
}

ConfigEntity* ConfigManager::GetConfig(const std::string& id) { return ConfigLookup::GetConfig(id); }

bool ConfigManager::HasConfig(const std::string& id) { return ConfigLookup::HasConfig(id); }

std::vector<ConfigEntity*> ConfigManager::GetConfig(const Platform::Ecs::Matcher& matcher) {
    std::vector<ConfigEntity*> result;
    Config().GetGroup(matcher).GetEntities(result);
    // A group lists its members in the order they joined it, and a group made before the
    // configuration was read (by an earlier run over the same world) would list them in the
    // order their components were read, not the order of their entries: creation order is the
    // same whenever the group was made.
    std::stable_sort(result.begin(), result.end(),
                     [](const ConfigEntity* a, const ConfigEntity* b) { return a->creationIndex() < b->creationIndex(); });
    return result;
}

MetaEntity* ConfigManager::GetMetaEntity(const std::string& id) {
    if (id.empty()) {
        Platform::Log::Error("Meta id cannot be null");
        return nullptr;
    }
    MetaEntity* entity = ContextsExtensions::GetEntityWithUniqueId(*Contexts::sharedInstance().meta, id);
    if (!entity) Platform::Log::Error("Meta entry not found " + id);
    return entity;
}

MetaEntity* ConfigManager::GetMetaEntity(const GameEntity& entity) {
    return GetMetaEntity(entity.configId()->id);
}
