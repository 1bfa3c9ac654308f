// Flags a tappable, unblocked entity Tapped when a press on it ends quickly and near where it
// began, and DoubleTapped for a second tap on it within the double-tap window.
#pragma once

#include <string>

#include "board/input/AbstractInputSystem.h"
#include "platform/core/Math.h"

class GameContext;
class ITimeService;

class TapInputSystem : public AbstractInputSystem {
public:
    static constexpr float TapTimeLimit = 0.5f;  // unscaled seconds

    explicit TapInputSystem(Contexts& contexts, ITimeService* timeService = nullptr);

    std::string previousUid;  // the last tapped entity, for double taps
    float doubleTapTimer = 0;

protected:
    void OnDown(InputEntity& input) override;
    void OnUpdate(InputEntity& input) override;
    void OnUp(InputEntity& input) override;
    void OnExecute() override;

private:
    GameContext& gameContext;
    ITimeService* timeService;
    Platform::float2 startScreenPosition{};
    std::string currentUid;
    bool trackDragging = false;
    float downTime = 0;
};
