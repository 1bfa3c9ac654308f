/*
 * Builds the root of the entity contexts and the indices that keep their entities findable by key.
 * Construction makes the contexts first, then attaches each index to a group of its context, with
 * a function that reads the key from a component. From there the look-ups of ContextsExtensions
 * ask for an index by the name and type given here, so both sides must change together. The shared
 * root is made lazily and held in one replaceable slot.
 */
#include "world/contexts/Contexts.h"

#include <string>

#include "platform/ecs/Context.h"
#include "platform/ecs/EntityIndex.h"
#include "world/config/ConfigMatcher.h"
#include "world/contexts/GridElementEntityIndex.h"
#include "world/contexts/TagEntityIndex.h"
#include "world/game/GameMatcher.h"
#include "world/meta/MetaMatcher.h"
#include "world/quest/QuestMatcher.h"

namespace {

// Never destroyed: the root lives as long as the process, and tearing it down at exit would
// race the function-local statics (context information, shared flag instances) it refers to.
std::unique_ptr<Contexts>& Stored() {
    static auto* root = new std::unique_ptr<Contexts>();
    return *root;
}

// The key comes from the component of the change (the old one on a removal, so the entity
// leaves the key it was listed under); the entity's own component only while an index fills
// itself from existing members.
template <typename TComponent, typename TEntity, typename Get, typename Read>
auto KeyFunction(Get fromEntity, Read key) {
    // Captures both functions by value, since the index keeps the result long after the
    // registering call has returned.
    return [fromEntity, key](TEntity& entity, Platform::Ecs::IComponent* changed) {
        // The cast is unchecked: it holds because each index below pairs a matcher with the
        // component type of that same matcher. On the other path the entity is a member of the
        // group, so it has the component and the pointer is not null.
        const TComponent* c = changed != nullptr ? static_cast<const TComponent*>(changed) : fromEntity(entity);
        return key(*c);
    };
}

// A primary index maps a key to one entity, so a unique id may belong to only one entity within a
// context; the same id in two contexts does not clash, as each has its own index.
template <typename TEntity, typename TContext>
void AddUniqueIdIndex(TContext& context, const Platform::Ecs::Matcher& matcher) {
    context.AddEntityIndex(std::make_unique<Platform::Ecs::PrimaryEntityIndex<TEntity, std::string>>(
        Contexts::UniqueId, context.GetGroup(matcher),
        KeyFunction<UniqueIdComponent, TEntity>([](TEntity& e) { return e.uniqueId(); },
                                                [](const UniqueIdComponent& c) { return c.id; })));
}

// Unlike the unique id, a config id may be shared: three entities made from the same config entry
// all sit in the one set for that id.
template <typename TEntity, typename TContext>
void AddConfigIdIndex(TContext& context, const Platform::Ecs::Matcher& matcher) {
    context.AddEntityIndex(std::make_unique<Platform::Ecs::EntityIndex<TEntity, std::string>>(
        Contexts::ConfigId, context.GetGroup(matcher),
        KeyFunction<ConfigIdComponent, TEntity>([](TEntity& e) { return e.configId(); },
                                                [](const ConfigIdComponent& c) { return c.id; })));
}

}  // namespace

Contexts& Contexts::sharedInstance() {
    auto& root = Stored();
    // Also refills the slot after a null root was stored, so the result is never a null reference.
    if (!root) root = std::make_unique<Contexts>();
    return *root;
}

// The previous root is destroyed by this assignment, so contexts, entities and sets obtained from
// it must no longer be used.
void Contexts::sharedInstance(std::unique_ptr<Contexts> root) { Stored() = std::move(root); }

Contexts::Contexts()
    : config(std::make_unique<ConfigContext>()),
      effect(std::make_unique<EffectContext>()),
      game(std::make_unique<GameContext>()),
      input(std::make_unique<InputContext>()),
      meta(std::make_unique<MetaContext>()),
      quest(std::make_unique<QuestContext>()) {
    // Has to come after the initialisers, as every index takes its group from a context that
    // already exists.
    InitializeEntityIndices();
}

Contexts::~Contexts() = default;

void Contexts::InitializeEntityIndices() {
    using Platform::Ecs::EntityIndex;
    using Platform::Ecs::PrimaryEntityIndex;

    // The config context is absent here: its entities are found by unique id or tag. Effect and
    // input get no index at all.
    AddConfigIdIndex<GameEntity>(*game, GameMatcher::ConfigId());
    AddConfigIdIndex<MetaEntity>(*meta, MetaMatcher::ConfigId());
    AddConfigIdIndex<QuestEntity>(*quest, QuestMatcher::ConfigId());
    game->AddEntityIndex(std::make_unique<PrimaryEntityIndex<GameEntity, std::int32_t>>(
        Grid, game->GetGroup(GameMatcher::Grid()),
        KeyFunction<GridComponent, GameEntity>([](GameEntity& e) { return e.grid(); },
                                               [](const GridComponent& c) { return c.gridId; })));
    // Keyed by grid id like the index above, but many definitions may name the same grid, so this
    // one holds a set per key.
    game->AddEntityIndex(std::make_unique<EntityIndex<GameEntity, std::int32_t>>(
        GridElementDefinition, game->GetGroup(GameMatcher::GridElementDefinition()),
        KeyFunction<GridElementDefinitionComponent, GameEntity>(
            [](GameEntity& e) { return e.gridElementDefinition(); },
            [](const GridElementDefinitionComponent& c) { return c.gridId; })));
    // The leading :: picks the global class; inside Contexts the plain name means the string
    // constant. The tag index below needs it for the same reason.
    game->AddEntityIndex(std::make_unique<::GridElementEntityIndex>(*game));
    game->AddEntityIndex(std::make_unique<PrimaryEntityIndex<GameEntity, std::string>>(
        Scene, game->GetGroup(GameMatcher::Scene()),
        KeyFunction<SceneComponent, GameEntity>([](GameEntity& e) { return e.scene(); },
                                                [](const SceneComponent& c) { return c.name; })));
    config->AddEntityIndex(std::make_unique<::TagEntityIndex>(*config));
    quest->AddEntityIndex(std::make_unique<EntityIndex<QuestEntity, std::string>>(
        TaskSetTask, quest->GetGroup(QuestMatcher::TaskSetTask()),
        KeyFunction<TaskSetTaskComponent, QuestEntity>([](QuestEntity& e) { return e.taskSetTask(); },
                                                       [](const TaskSetTaskComponent& c) { return c.setId; })));
    AddUniqueIdIndex<GameEntity>(*game, GameMatcher::UniqueId());
    AddUniqueIdIndex<ConfigEntity>(*config, ConfigMatcher::UniqueId());
    AddUniqueIdIndex<MetaEntity>(*meta, MetaMatcher::UniqueId());
    AddUniqueIdIndex<QuestEntity>(*quest, QuestMatcher::UniqueId());
}

void Contexts::Reset() {
    for (auto* context : allContexts()) context->Reset();
}

std::vector<Platform::Ecs::ContextBase*> Contexts::allContexts() const {
    // The root keeps ownership, so these pointers are valid only as long as it lives.
    return {config.get(), effect.get(), game.get(), input.get(), meta.get(), quest.get()};
}
