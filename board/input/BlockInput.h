// Tutorial step component: blocks the whole screen's touches while its step is shown.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "shell/tutorial/ITutorialStep.h"

class BlockInput : public Platform::Behaviour, public ITutorialStep {
public:
    // The step id is not used.
    void Enter(const std::string& id) override;
    void Exit() override;
};
