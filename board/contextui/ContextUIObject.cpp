/*
 * Binds a UI object to an entity and places it by viewport coordinates. Show has to come before
 * RePosition, which does nothing until both rectangles are found.
 */
#include "board/contextui/ContextUIObject.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

void ContextUIObject::RePosition(Platform::float2 viewportPoint) {
    if (contextParent == nullptr || rectTransform == nullptr) return;
    const Platform::Rect area = contextParent->rect();
    // Viewport 0.5 is the middle and gives offset 0; in an area 1000 wide, x = 0.75 gives 250.
    rectTransform->anchoredPosition({(viewportPoint.x - 0.5f) * area.width, (viewportPoint.y - 0.5f) * area.height});
}

void ContextUIObject::Show(GameEntity* entity) {
    contextParent = gameObject()->GetComponentInParent<Platform::Ui::RectTransform>();
    gameEntity = entity;
    rectTransform = gameObject()->GetComponent<Platform::Ui::RectTransform>();
    gameObject()->SetActive(true);
    // Runs last, so an override finds the owner and rectangles set and the object activated.
    OnShow();
}

void ContextUIObject::Hide() { OnHide(); }
