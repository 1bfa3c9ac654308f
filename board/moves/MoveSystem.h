// Plays Move components: one step per frame along a straight eased or a curved path, writing
// the position for the time before the frame's advance, so the first frame writes the start and
// the last the goal. No feature of the frame loop builds it.
#pragma once

#include <unordered_map>
#include <vector>

#include "platform/ecs/ISystem.h"

class Contexts;
class GameContext;
class GameEntity;
class ITimeService;

namespace Platform::Ecs {
class Group;
}

class MoveSystem : public Platform::Ecs::IInitializeSystem, public Platform::Ecs::IExecuteSystem {
public:
    // Height of the curved path's control point over the middle of the straight line.
    static constexpr float BezierLift = 2.f;

    // The time service of the game's registry, unless one is given.
    explicit MoveSystem(Contexts& contexts, ITimeService* timeService = nullptr);
    void Initialize() override;
    void Execute() override;

private:
    GameContext& game_;
    ITimeService* timeService_;
    Platform::Ecs::Group* group_ = nullptr;
    std::vector<GameEntity*> buffer_;
    // Per mover: the target it follows and that target's creation index when first seen, so a
    // target destroyed and handed out again as a new entity is not followed.
    struct Followed {
        const GameEntity* target;
        int creationIndex;
    };
    std::unordered_map<const GameEntity*, Followed> followed_;
};
