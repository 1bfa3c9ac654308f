/*
 * Turns the entities of four shared contexts into one text, a titled JSON section for each. Take
 * runs Dump over the contexts inside CompletedTask, so an exception from any of them fails the
 * whole part.
 */
#include "devtools/snapshot/ContextsSnapshot.h"

#include "framework/serialization/EntitySerializationExtensions.h"
#include "platform/json/JsonObject.h"
#include "world/contexts/Contexts.h"
#include "world/contexts/WorldJson.h"

namespace Zelt::Dev::Snapshot {
namespace {

template <typename TContext>
std::string Dump(const std::string& name, const TContext& context) {
    // Views, controllers and listeners are written by their name and type, unlike in the save.
    const WorldJson::EngineObjectScope engineObjects;
    Platform::Json::Json object = Platform::Json::Json::object();
    for (auto* entity : context.GetEntities()) {
        // Keyed by creation index, which lets a reader tell the entities of one context apart.
        object[std::to_string(entity->creationIndex())] = EntitySerializationExtensions::ToJson(
            context.contextInfo(), EntitySerializationExtensions::ToComponentMap(*entity));
    }
    return name + " Data: \n" + object.dump() + "\n\n--------\n\n";
}

}  // namespace

Platform::Task<std::vector<std::uint8_t>> ContextsSnapshot::Take() {
    return CompletedTask([] {
        Contexts& contexts = Contexts::sharedInstance();
        // The sections keep this order in the text, but C++ may run the four calls in another
        // order, so Dump must not depend on an earlier one.
        const std::string text = Dump("Game", *contexts.game) + Dump("Meta", *contexts.meta) +
                                 Dump("Input", *contexts.input) + Dump("Quest", *contexts.quest);
        return Bytes(text);
    });
}

}  // namespace Zelt::Dev::Snapshot
