// The pooled UI object shown over a world entity while its context UI is on screen.
#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"

class GameEntity;

namespace Platform::Ui {
class RectTransform;
}

class ContextUIObject : public Platform::Behaviour {
public:
    // Places the object at the viewport point within contextParent's rectangle.
    virtual void RePosition(Platform::float2 viewportPoint);
    virtual void OnShow() {}
    virtual void OnHide() {}

    // Finds the placement rectangle, remembers the owner, activates the object, then OnShow.
    void Show(GameEntity* entity);
    void Hide();

    Platform::Ui::RectTransform* contextParent = nullptr;
    GameEntity* gameEntity = nullptr;
    Platform::Ui::RectTransform* rectTransform = nullptr;
};
