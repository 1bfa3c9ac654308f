/*
 * Copies the template's configured offset onto the entity, replacing an earlier anchor.
 */
#include "board/contextui/ContextUIAnchorObject.h"

#include "world/game/GameEntity.h"

void ContextUIAnchorObject::RegisterListeners(GameEntity* entity) { entity->ReplaceContextUIAnchor(position); }
