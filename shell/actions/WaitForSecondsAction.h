// Completes once the scaled frame deltas summed since it started reach its seconds.
#pragma once

#include "shell/actions/AbstractAction.h"

class ITimeService;

class WaitForSecondsAction : public AbstractAction {
public:
    explicit WaitForSecondsAction(float seconds) : seconds(seconds) {}

    void Create() override;
    void Start() override {}
    void End() override {}
    void Update() override;

    float seconds;

private:
    ITimeService* timeService = nullptr;
};
