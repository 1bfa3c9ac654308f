// Raises the Meta high score to the score whenever the score is replaced above it.
#pragma once

#include <vector>

#include "platform/ecs/ReactiveSystem.h"
#include "world/meta/MetaEntity.h"

class MetaContext;

class Contexts;

class HighScoreSystem : public Platform::Ecs::ReactiveSystem<MetaEntity> {
public:
    explicit HighScoreSystem(Contexts& contexts);
    using Platform::Ecs::ReactiveSystem<MetaEntity>::Execute;

protected:
    bool Filter(MetaEntity& entity) override { return entity.hasScore(); }
    void Execute(std::vector<MetaEntity*>& entities) override;

private:
    MetaContext& meta_;
};
