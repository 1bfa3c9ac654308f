// Completes once the scaled frame deltas summed since it started reach its seconds.
#pragma once

#include "shell/actions/AbstractAction.h"

class ITimeService;

class WaitForSecondsAction : public AbstractAction {
public:
    // Without a time service, Create takes the game's (GameServices::Time).
    explicit WaitForSecondsAction(float seconds, ITimeService* time = nullptr) : seconds(seconds), timeService(time) {}

    void Create() override;
    void Start() override {}
    void End() override {}
    void Update() override;

    float seconds;

private:
    ITimeService* timeService = nullptr;
};
