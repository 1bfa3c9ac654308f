#include "board/moves/MoveSystem.h"

#include <algorithm>

#include "platform/tween/Ease.h"
#include "shell/services/GameServices.h"
#include "shell/services/ITimeService.h"
#include "world/contexts/Contexts.h"
#include "world/game/GameComponentsLookup.h"
#include "world/game/GameMatcher.h"

using L = GameComponentsLookup;
using Platform::float3;

MoveSystem::MoveSystem(Contexts& contexts, ITimeService* timeService)
    : game_(*contexts.game), timeService_(timeService ? timeService : GameServices::Time()) {}

void MoveSystem::Initialize() { group_ = &game_.GetGroup(GameMatcher::AllOf({L::Move, L::Position})); }

void MoveSystem::Execute() {
    if (group_ == nullptr) return;
    const float delta = timeService_->DeltaTime();
    // No time passed (a zero time scale): no step, rather than 0 / 0 for a move of no length.
    if (delta == 0.f) return;
    group_->GetEntities(buffer_);
    // Forget movers that stopped moving.
    for (auto it = followed_.begin(); it != followed_.end();)
        it = group_->ContainsEntity(*it->first) ? std::next(it) : followed_.erase(it);
    for (GameEntity* entity : buffer_) {
        if (!entity->hasMove() || !entity->hasPosition()) continue;
        auto* move = entity->move();
        const float t = move->currentDuration;
        const float d = move->duration;
        float3 goal = move->targetPosition;
        if (GameEntity* target = move->targetEntity) {
            auto seen = followed_.find(entity);
            if (seen == followed_.end() || seen->second.target != target)
                seen = followed_.insert_or_assign(entity, Followed{target, target->creationIndex()}).first;
            const bool same = target->isEnabled() && target->creationIndex() == seen->second.creationIndex;
            if (!same || target->isDestroyed() || !target->hasPosition()) {
                followed_.erase(entity);
                entity->RemoveMove();
                continue;
            }
            goal = target->position()->value + move->targetPosition;
        }
        const float progress = d > 0.f ? t / d : 1.f;
        const float3 start = move->startPosition;
        float3 position;
        if (move->bezier) {
            const float u = std::clamp(progress, 0.f, 1.f);
            const Platform::float2 p0{start.x, start.y};
            const Platform::float2 p1{(goal.x + start.x) / 2, (goal.y + start.y) / 2 + BezierLift};
            const Platform::float2 p2{goal.x, goal.y};
            const Platform::float2 p = p0 * ((1 - u) * (1 - u)) + p1 * (2 * (1 - u) * u) + p2 * (u * u);
            position = {p.x, p.y, 0.f};
        } else {
            position = start + (goal - start) * Easing::Interpolate(move->easeType, 0.f, 1.f, progress);
        }
        move->currentDuration += delta;
        const bool arrived = d > 0.f ? move->currentDuration / d >= 1.f : true;
        if (arrived) {
            entity->RemoveMove();
            position = goal;
        }
        entity->ReplacePosition(position);
    }
}
