#include "devtools/snapshot/ContextsSnapshot.h"

#include <nlohmann/json.hpp>

#include "framework/serialization/EntitySerializationExtensions.h"
#include "world/contexts/Contexts.h"

namespace Zelt::Dev::Snapshot {
namespace {

// Entities that have any of `excluded` are left out (nothing is excluded today).
template <typename TContext>
std::string Dump(const std::string& name, const TContext& context, const std::vector<int>& excluded = {}) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (auto* entity : context.GetEntities()) {
        bool skip = false;
        for (int index : excluded) skip = skip || entity->HasComponent(index);
        if (skip) continue;
        object[std::to_string(entity->creationIndex())] = EntitySerializationExtensions::ToJson(
            context.contextInfo(), EntitySerializationExtensions::ToComponentMap(*entity));
    }
    return name + " Data: \n" + object.dump() + "\n\n--------\n\n";
}

}  // namespace

Platform::Task<std::vector<std::uint8_t>> ContextsSnapshot::Take() {
    return CompletedTask([] {
        Contexts& contexts = Contexts::sharedInstance();
        const std::string text = Dump("Game", *contexts.game) + Dump("Meta", *contexts.meta) +
                                 Dump("Input", *contexts.input) + Dump("Quest", *contexts.quest);
        return std::vector<std::uint8_t>(text.begin(), text.end());
    });
}

}  // namespace Zelt::Dev::Snapshot
