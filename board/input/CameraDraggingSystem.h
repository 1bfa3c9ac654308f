// Pans the camera entity with the finger (with a decaying glide after release) and zooms it with
// a pinch, unless the camera is locked, has no bounds, is being moved, or the press lands on a
// draggable entity or the UI.
#pragma once

#include "board/input/AbstractInputSystem.h"
#include "platform/core/Math.h"

class GameContext;
class GameEntity;

class CameraDraggingSystem : public AbstractInputSystem {
public:
    static constexpr float InertiaDivisor = 1.1f;
    static constexpr float InertiaStopSpeed = 0.001f;
    static constexpr float InertiaStartThreshold = 0.05f;  // pixels

    explicit CameraDraggingSystem(Contexts& contexts);

    bool isDragging = false;
    bool inertialMovement = false;

protected:
    void OnDown(InputEntity& input) override;
    void OnUpdate(InputEntity& input) override;
    void OnUp(InputEntity& input) override;
    void OnPinch(InputEntity& input) override;
    void OnExecute() override;

private:
    // The camera entity when it may be steered by the finger now.
    GameEntity* SteerableCamera() const;

    GameContext& gameContext;
    Platform::float2 worldDelta{};
    Platform::float2 screenDelta{};
    Platform::float2 lastFingerWorldPosition{};
    Platform::float2 lastFingerScreenPosition{};
    float inertiaSpeed = 0;
};
