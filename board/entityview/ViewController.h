// The behaviour that ties a view object to its Game entity (least form: link, unlink, show).
#pragma once

#include "platform/engine/Behaviour.h"

class GameEntity;
class GameContext;

class ViewController : public Platform::Behaviour {
public:
    virtual void Link(GameEntity* linkedEntity, GameContext* context);
    virtual void Unlink();
    // Activates the view object.
    virtual void Show();

    GameEntity* entity = nullptr;
    GameContext* gameContext = nullptr;
};
