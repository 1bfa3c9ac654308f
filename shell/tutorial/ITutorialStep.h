// A component of a tutorial step's template: entered when the step begins, exited when it ends.
#pragma once

#include <string>

class ITutorialStep {
public:
    virtual ~ITutorialStep() = default;
    virtual void Enter(const std::string& id) = 0;
    virtual void Exit() = 0;
};
