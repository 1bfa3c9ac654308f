/*
 * Steps each entity that has Move and Position towards its goal, and removes the Move on arrival
 * or when its target entity is lost. Group events keep followed_ in step with the Moves, so
 * Execute can tell whether a target is still the entity it was when the Move was set. Initialize
 * must run first; until then Execute does nothing.
 */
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

MoveSystem::~MoveSystem() {
    // An expired lifetime means the context is gone and its group with it, so moves_ must not be
    // touched.
    if (!moves_ || lifetime_.expired()) return;
    moves_->OnEntityAdded.Remove(addedToken_);
    moves_->OnEntityRemoved.Remove(removedToken_);
}

void MoveSystem::Initialize() {
    group_ = &game_.GetGroup(GameMatcher::AllOf({L::Move, L::Position}));
    // A second call must not subscribe the handlers twice.
    if (moves_) return;
    // A Move's target is taken as it is when the Move is added or replaced (a replace raises
    // removed, then added with the new component), not when this system first steps it.
    moves_ = &game_.GetGroup(GameMatcher::AllOf({L::Move}));
    lifetime_ = game_.lifetime();
    removedToken_ = moves_->OnEntityRemoved.Add(
        [this](Platform::Ecs::Group&, Platform::Ecs::Entity& e, int, Platform::Ecs::IComponent*) {
            followed_.erase(static_cast<GameEntity*>(&e));
        });
    addedToken_ = moves_->OnEntityAdded.Add(
        [this](Platform::Ecs::Group&, Platform::Ecs::Entity& e, int, Platform::Ecs::IComponent*) {
            Remember(static_cast<GameEntity&>(e));
        });
    // Moves added before the subscription raised no event here, so they are recorded now.
    std::vector<GameEntity*> current;
    moves_->GetEntities(current);
    for (GameEntity* e : current) Remember(*e);
}

void MoveSystem::Remember(GameEntity& mover) {
    GameEntity* target = mover.hasMove() ? mover.move()->targetEntity : nullptr;
    // The creation index is kept beside the pointer because an entity object can be reused: the
    // same address with another index is a different entity.
    if (target) followed_.insert_or_assign(&mover, Followed{target, target->creationIndex()});
    else followed_.erase(&mover);
}

void MoveSystem::Execute() {
    if (group_ == nullptr) return;
    const float delta = timeService_->DeltaTime();
    // No time passed (a zero time scale): no step, rather than 0 / 0 for a move of no length.
    if (delta == 0.f) return;
    // The loop runs over a copy, since removing a Move changes the group.
    group_->GetEntities(buffer_);
    for (GameEntity* entity : buffer_) {
        // Handlers run by an earlier entity's step may have removed either component since the
        // copy was made.
        if (!entity->hasMove() || !entity->hasPosition()) continue;
        auto* move = entity->move();
        const float t = move->currentDuration;
        const float d = move->duration;
        float3 goal = move->targetPosition;
        if (GameEntity* target = move->targetEntity) {
            // A target written into the Move in place, without a replace, is taken as it is now.
            auto seen = followed_.find(entity);
            if (seen == followed_.end() || seen->second.target != target)
                seen = followed_.insert_or_assign(entity, Followed{target, target->creationIndex()}).first;
            const bool same = target->isEnabled() && target->creationIndex() == seen->second.creationIndex;
            if (!same || target->isDestroyed() || !target->hasPosition()) {
                // The removal also erases the followed_ entry through the handler, so seen is no
                // longer valid after this.
                entity->RemoveMove();
                continue;
            }
            goal = target->position()->value + move->targetPosition;
        }
        // Progress uses the time before this step, while arrival below counts the step in. With
        // duration 1 and delta 0.25, the steps land at progress 0, 0.25 and 0.5, and the fourth
        // goes straight to the goal.
        const float progress = d > 0.f ? t / d : 1.f;
        const float3 start = move->startPosition;
        float3 position;
        if (move->bezier) {
            const float u = std::clamp(progress, 0.f, 1.f);
            const Platform::float2 p0{start.x, start.y};
            // The control point sits above the midpoint. At u = 0.5 its weight is 0.5, so the path
            // rises half of BezierLift over the straight line.
            const Platform::float2 p1{(goal.x + start.x) / 2, (goal.y + start.y) / 2 + BezierLift};
            const Platform::float2 p2{goal.x, goal.y};
            const Platform::float2 p = p0 * ((1 - u) * (1 - u)) + p1 * (2 * (1 - u) * u) + p2 * (u * u);
            position = {p.x, p.y, 0.f};
        } else {
            position = start + (goal - start) * Easing::Interpolate(move->easeType, 0.f, 1.f, progress);
        }
        move->currentDuration += delta;
        // A duration of zero or less arrives on its first step.
        const bool arrived = d > 0.f ? move->currentDuration / d >= 1.f : true;
        if (arrived) {
            // move must not be read after this. The goal is then set exactly, which also restores
            // the z that a bezier path holds at 0.
            entity->RemoveMove();
            position = goal;
        }
        entity->ReplacePosition(position);
    }
}
