// The board game's element view: mirrors its entity's Position, Rotation and Scale onto the
// object and gives the view back when the entity is destroyed or drops its view.
#pragma once

#include "board/entityview/IEventListener.h"
#include "board/entityview/ViewController.h"
#include "world/game/GameListeners.h"

class IViewService;

class GameElementViewController : public ViewController,
                                  public IEventListener,
                                  public IPositionListener,
                                  public IScaleListener,
                                  public IRotationListener,
                                  public IDestroyedListener,
                                  public IDestroyViewListener {
public:
    // Shows the object only while it is linked to an entity.
    void Show() override;
    void OnScale(GameEntity* entity, const Platform::float3& value) override;
    void OnRotation(GameEntity* entity, const Platform::float3& value) override;
    // Listens to the five events and applies the entity's current transform values at once.
    void RegisterListeners(GameEntity* entity) override;
    // Hands the entity to the view service, which deregisters, unlinks and pools the object.
    virtual void Hide();
    void OnPosition(GameEntity* entity, const Platform::float3& value) override;
    void OnDestroyed(GameEntity* entity) override;
    void DeregisterListeners(GameEntity* entity) override;
    void OnDestroyView(GameEntity* entity) override;

    GameEntity* gameEntity = nullptr;
    // The game's view service when null.
    IViewService* viewService = nullptr;
};
