/*
 * Mirrors an entity's position, scale and rotation onto the object's transform through listeners.
 * RegisterListeners sets up the link and remembers the entity in gameEntity; DeregisterListeners
 * takes the same five listeners off again. Both end events, the entity's destruction and the
 * request to destroy its view, lead to Hide, which hands the entity to the view service's
 * ReturnView.
 */
#include "board/views/GameElementViewController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "shell/services/GameServices.h"
#include "shell/services/IViewService.h"
#include "world/game/GameEntity.h"

void GameElementViewController::Show() {
    // Without an entity the object's active state is left as it is.
    if (entity != nullptr) gameObject()->SetActive(true);
}

void GameElementViewController::OnScale(GameEntity*, const Platform::float3& value) {
    transform()->localScale(value);
}

void GameElementViewController::OnRotation(GameEntity*, const Platform::float3& value) {
    transform()->localEulerAngles(value);
}

void GameElementViewController::RegisterListeners(GameEntity* e) {
    e->AddPositionListener(static_cast<IPositionListener*>(this));
    e->AddScaleListener(static_cast<IScaleListener*>(this));
    e->AddRotationListener(static_cast<IRotationListener*>(this));
    e->AddDestroyedListener(static_cast<IDestroyedListener*>(this));
    e->AddDestroyViewListener(static_cast<IDestroyViewListener*>(this));
    // Values that the entity already has are applied by hand, as they were set before these
    // listeners were added. A missing component leaves that part of the transform unchanged.
    if (e->hasPosition()) OnPosition(e, e->position()->value);
    if (e->hasScale()) OnScale(e, e->scale()->value);
    if (e->hasRotation()) OnRotation(e, e->rotation()->value);
    gameEntity = e;
}

void GameElementViewController::Hide() {
    if (gameEntity == nullptr) return;
    GameEntity* e = gameEntity;
    // Cleared before the view is returned, so a second Hide, from the other end event or from
    // within ReturnView, stops at the null test and does not return the view twice. The local copy
    // keeps the entity for the call.
    gameEntity = nullptr;
    IViewService* service = viewService ? viewService : GameServices::View();
    service->ReturnView(e);
}

void GameElementViewController::OnPosition(GameEntity*, const Platform::float3& value) {
    transform()->localPosition(value);
}

void GameElementViewController::OnDestroyed(GameEntity*) { Hide(); }

void GameElementViewController::DeregisterListeners(GameEntity* e) {
    // The casts match those used at registration, so each removal passes the same interface
    // pointer that was added.
    e->RemovePositionListener(static_cast<IPositionListener*>(this), true);
    e->RemoveScaleListener(static_cast<IScaleListener*>(this), true);
    e->RemoveRotationListener(static_cast<IRotationListener*>(this), true);
    e->RemoveDestroyedListener(static_cast<IDestroyedListener*>(this), true);
    e->RemoveDestroyViewListener(static_cast<IDestroyViewListener*>(this), true);
}

void GameElementViewController::OnDestroyView(GameEntity*) { Hide(); }
