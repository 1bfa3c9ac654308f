/*
 * Gathers changed input entities in a collector and dispatches them to the virtual hooks of
 * derived systems. Initialize must run before Execute for input to arrive; without a collector
 * only OnExecute runs. TearDown stops the collecting.
 */
#include "board/input/AbstractInputSystem.h"

#include <vector>

#include "platform/ecs/Collector.h"
#include "world/contexts/Contexts.h"
#include "world/input/InputComponentsLookup.h"
#include "world/input/InputMatcher.h"

using L = InputComponentsLookup;

AbstractInputSystem::AbstractInputSystem(Contexts& contexts) : inputContext(*contexts.input) {}

AbstractInputSystem::~AbstractInputSystem() = default;

void AbstractInputSystem::Initialize() {
    collector = inputContext.CreateCollector(InputMatcher::AnyOf({L::InputDown, L::InputUpdate, L::InputUp, L::InputPinch}));
    OnInitialize();
}

void AbstractInputSystem::Execute() {
    if (collector && collector->count() > 0) {
        std::vector<InputEntity*> entities;
        // Hooks run over a copy of the list, so a hook that changes input entities cannot disturb
        // the iteration.
        for (Platform::Ecs::Entity* e : collector->collectedEntities()) entities.push_back(static_cast<InputEntity*>(e));
        // The collector keeps them from reuse until every hook has run.
        for (InputEntity* entity : entities) {
            // An earlier hook in this batch may have destroyed the entity, and its components must
            // not be read then.
            if (!entity->isEnabled()) continue;
            if (entity->hasInputPinch()) {
                OnPinch(*entity);
            } else if (entity->isInputDown()) {
                OnDown(*entity);
            } else if (entity->isInputUpdate()) {
                OnUpdate(*entity);
            } else if (entity->isInputUp()) {
                OnUp(*entity);
            }
        }
        collector->ClearCollectedEntities();
    }
    OnExecute();
}

void AbstractInputSystem::TearDown() {
    if (collector) collector->Deactivate();
}
