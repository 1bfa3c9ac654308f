// Plays Move components: one step per frame along a straight eased or a curved path, writing
// the position for the time before the frame's advance, so the first frame writes the start and
// the last the goal. No feature of the frame loop builds it.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/ecs/Group.h"
#include "platform/ecs/ISystem.h"

class Contexts;
class GameContext;
class GameEntity;
class ITimeService;

class MoveSystem : public Platform::Ecs::IInitializeSystem, public Platform::Ecs::IExecuteSystem {
public:
    // Height of the curved path's control point over the middle of the straight line.
    static constexpr float BezierLift = 2.f;

    // The time service of the game's registry, unless one is given.
    explicit MoveSystem(Contexts& contexts, ITimeService* timeService = nullptr);
    ~MoveSystem() override;
    MoveSystem(const MoveSystem&) = delete;
    MoveSystem& operator=(const MoveSystem&) = delete;
    void Initialize() override;
    void Execute() override;

private:
    GameContext& game_;
    ITimeService* timeService_;
    Platform::Ecs::Group* group_ = nullptr;
    std::vector<GameEntity*> buffer_;
    // Per mover: the target it follows and that target's creation index when the Move was set,
    // so a target destroyed and handed out again as a new entity is not followed. Kept beside
    // the component, whose saved fields hold only the entity.
    struct Followed {
        const GameEntity* target;
        int creationIndex;
    };
    void Remember(GameEntity& mover);
    std::unordered_map<const GameEntity*, Followed> followed_;
    Platform::Ecs::Group* moves_ = nullptr;
    Platform::Ecs::Group::ChangedEvent::Token addedToken_ = 0;
    Platform::Ecs::Group::ChangedEvent::Token removedToken_ = 0;
    std::weak_ptr<void> lifetime_;
};
