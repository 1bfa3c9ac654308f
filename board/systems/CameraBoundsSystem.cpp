/*
 * Corrects the camera's position and size whenever one of them or the bounds are set.
 */
#include "board/systems/CameraBoundsSystem.h"

#include "world/contexts/Contexts.h"
#include "world/game/GameMatcher.h"

CameraBoundsSystem::CameraBoundsSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game,
                     GameMatcher::AnyOf({GameMatcher::Position(), GameMatcher::CameraBounds(), GameMatcher::OrtographicSize()})
                         .Added()) {}

bool CameraBoundsSystem::Filter(GameEntity& e) {
    // Any one of the three components triggers, so an entity may arrive without the others.
    return e.hasCamera() && e.hasPosition() && e.hasCameraBounds() && e.hasOrtographicSize();
}

void CameraBoundsSystem::Execute(std::vector<GameEntity*>& entities) {
    for (GameEntity* e : entities) {
        Platform::float3 p = e->cameraBounds()->rectBounds.ClosestPoint(e->position()->value);
        // The closest point in the box may have another z, so the depth is set afterwards.
        p.z = CameraZ;
        e->position()->value = p;
        e->ortographicSize()->value = e->cameraBounds()->zoomBounds.Clamp(e->ortographicSize()->value);
    }
}
