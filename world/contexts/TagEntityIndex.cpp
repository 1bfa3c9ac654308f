/*
 * Hands the generic entity index the group of Config entities with a Tag, and the function that
 * turns a Tag into keys.
 */
#include "world/contexts/TagEntityIndex.h"

#include "world/config/ConfigContext.h"
#include "world/config/ConfigMatcher.h"
#include "world/contexts/Contexts.h"

TagEntityIndex::TagEntityIndex(ConfigContext& context)
    : EntityIndex(Contexts::TagEntityIndex, context.GetGroup(ConfigMatcher::Tag()),
                  KeysFunction(&TagEntityIndex::GetTags)) {}

const Platform::Ecs::EntitySet<ConfigEntity>& TagEntityIndex::GetEntitiesWithTag(const std::string& tag) {
    return GetEntities(tag);
}

std::vector<std::string> TagEntityIndex::GetTags(ConfigEntity& entity, Platform::Ecs::IComponent* component) {
    const auto* tag = dynamic_cast<const TagComponent*>(component);
    if (tag == nullptr) tag = entity.tag();
    // A Tag without a list gives no keys, so its entity is listed under none.
    if (!tag->tagList) return {};
    return *tag->tagList;
}
