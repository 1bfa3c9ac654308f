// The root of the six entity contexts. The process-wide root is made on first use; tests and
// tools may make roots of their own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ecs/IContexts.h"
#include "world/config/ConfigContext.h"
#include "world/effect/EffectContext.h"
#include "world/game/GameContext.h"
#include "world/input/InputContext.h"
#include "world/meta/MetaContext.h"
#include "world/quest/QuestContext.h"

class Contexts final : public Platform::Ecs::IContexts {
public:
    // Names of the entity indices.
    static constexpr const char* ConfigId = "ConfigId";
    static constexpr const char* Grid = "Grid";
    static constexpr const char* GridElementDefinition = "GridElementDefinition";
    static constexpr const char* GridElementEntityIndex = "GridElementEntityIndex";
    static constexpr const char* Scene = "Scene";
    static constexpr const char* TagEntityIndex = "TagEntityIndex";
    static constexpr const char* TaskSetTask = "TaskSetTask";
    static constexpr const char* UniqueId = "UniqueId";

    // The root, made on the first call. Main thread only.
    static Contexts& sharedInstance();
    // Replaces the stored root (nothing in the game does).
    static void sharedInstance(std::unique_ptr<Contexts> root);

    // Makes the contexts (config, effect, game, input, meta, quest) and registers the indices.
    Contexts();
    ~Contexts() override;
    Contexts(const Contexts&) = delete;
    Contexts& operator=(const Contexts&) = delete;

    // Registers the 13 entity indices; run by the constructor.
    void InitializeEntityIndices();

    // Resets each context in the order of allContexts. Indices stay registered.
    void Reset();

    // A new array on every call: config, effect, game, input, meta, quest.
    std::vector<Platform::Ecs::ContextBase*> allContexts() const override;

    const std::unique_ptr<ConfigContext> config;
    const std::unique_ptr<EffectContext> effect;
    const std::unique_ptr<GameContext> game;
    const std::unique_ptr<InputContext> input;
    const std::unique_ptr<MetaContext> meta;
    const std::unique_ptr<QuestContext> quest;
};
