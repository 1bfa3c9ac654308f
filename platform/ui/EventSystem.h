// Turns pointer presses into UI events. Hit testing goes over the canvases' graphics topmost
// first: canvases by sorting order (later drawn is higher), then the draw order inside each.
// A graphic takes part when it is enabled on an active object, is a raycast target, its canvas
// carries an enabled GraphicRaycaster, no canvas group above it turns raycasts off, and the
// point is inside its rectangle. The first hit is the target: the down event goes to the first
// pointer-down handler on it or its parents, the up event to the object that took the down,
// and a click when the pointer is released over the same click handler it went down on.
// Canvas groups that are not interactable keep blocking but make selectables ignore input.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/EventHandlers.h"

namespace Platform::Ui {

class EventSystem {
public:
    static std::vector<RaycastResult> RaycastAll(float2 screenPoint);
    // Whether the pointer is over a UI graphic that takes raycasts (last known position; for a
    // pointer that is not down, the last position it had).
    static bool IsPointerOverGameObject(int pointerId = -1);
    static bool IsPointOverUI(float2 screenPoint);

    // Input, from the touch layer (or tests). Positions are screen pixels, y up.
    static void PointerDown(int pointerId, float2 position);
    static void PointerMove(int pointerId, float2 position);
    static void PointerUp(int pointerId, float2 position);
    // A wheel turn at a position: the first scroll handler under it and up its parents.
    static void Scroll(float2 position, float2 delta);
    // Drops the state of every pointer (engine reset).
    static void Reset();

    // The selected object (an input field being edited), or null.
    static GameObject* currentSelectedGameObject();
    static void SetSelectedGameObject(GameObject* object);

    // Movement in screen pixels before a press turns into a drag.
    static float pixelDragThreshold();
    static void pixelDragThreshold(float pixels);
};

}  // namespace Platform::Ui
