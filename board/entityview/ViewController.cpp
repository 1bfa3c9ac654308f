/*
 * Ties a view to its entity and context as plain borrowed pointers; Unlink clears both and
 * destroys neither.
 */
#include "board/entityview/ViewController.h"

#include "platform/engine/GameObject.h"

void ViewController::Link(GameEntity* linkedEntity, GameContext* context) {
    entity = linkedEntity;
    gameContext = context;
}

void ViewController::Unlink() {
    entity = nullptr;
    gameContext = nullptr;
}

void ViewController::Show() { gameObject()->SetActive(true); }
