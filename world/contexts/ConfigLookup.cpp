/*
 * Finds Config entities through the unique id index of the shared root, with one look-up that
 * reports failures and one that stays silent.
 */
#include "world/contexts/ConfigLookup.h"

#include "platform/engine/Log.h"
#include "world/contexts/Contexts.h"
#include "world/contexts/ContextsExtensions.h"

namespace {
// Fetched anew on each call, so look-ups follow a replaced root.
ConfigContext& Config() { return *Contexts::sharedInstance().config; }
}  // namespace

ConfigEntity* ConfigLookup::GetConfig(const std::string& id) {
    if (id.empty()) {
        Platform::Log::Error("Config id cannot be null");
        return nullptr;
    }
    ConfigEntity* entity = ContextsExtensions::GetEntityWithUniqueId(Config(), id);
    if (!entity) Platform::Log::Error("Config entry not found " + id);
    return entity;
}

bool ConfigLookup::HasConfig(const std::string& id) {
    return !id.empty() && ContextsExtensions::GetEntityWithUniqueId(Config(), id) != nullptr;
}
