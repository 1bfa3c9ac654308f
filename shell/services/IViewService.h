#pragma once

class GameEntity;
class GameContext;

class IViewService {
public:
    virtual ~IViewService() = default;
    // Creates the view object of an entity that has a Prefab component.
    virtual void AddView(GameEntity* entity, GameContext* context) = 0;
    virtual void ReturnView(GameEntity* entity) = 0;
};
