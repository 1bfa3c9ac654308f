// A behaviour on a view object that listens to its Game entity while the view is attached.
#pragma once

class GameEntity;

class IEventListener {
public:
    virtual ~IEventListener() = default;
    virtual void RegisterListeners(GameEntity* entity) = 0;
    virtual void DeregisterListeners(GameEntity* entity) = 0;
};
