// On an owner's view template: sets the owner's context-UI anchor offset when the view attaches.
#pragma once

#include "board/entityview/IEventListener.h"
#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"

class ContextUIAnchorObject : public Platform::Behaviour, public IEventListener {
public:
    void RegisterListeners(GameEntity* entity) override;
    // The anchor stays on the entity.
    void DeregisterListeners(GameEntity*) override {}

    Platform::float3 position{};
};
