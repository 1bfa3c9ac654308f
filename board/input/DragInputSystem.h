// Picks a draggable, unblocked entity up once a press on it moves past the drag threshold,
// streams its drag position and puts it down on release.
#pragma once

#include <string>

#include "board/input/AbstractInputSystem.h"
#include "platform/core/Math.h"

class GameContext;

class DragInputSystem : public AbstractInputSystem {
public:
    explicit DragInputSystem(Contexts& contexts);

protected:
    void OnDown(InputEntity& input) override;
    void OnUpdate(InputEntity& input) override;
    void OnUp(InputEntity& input) override;

private:
    GameContext& gameContext;
    Platform::float2 startScreenPosition{};
    std::string currentUid;
    bool trackDragging = false;
    bool dragging = false;
};
