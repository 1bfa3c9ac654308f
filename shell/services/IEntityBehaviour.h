// A behaviour on a scene or template object that wants a Game entity of its own: after a scene
// load, and when a view is attached, every object carrying one gets a new entity.
#pragma once

class GameEntity;

class IEntityBehaviour {
public:
    virtual ~IEntityBehaviour() = default;
    virtual void Initialize(GameEntity* entity) = 0;
};
