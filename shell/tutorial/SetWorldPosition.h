// Step component: places its object at a world position, at once or after some frames.
#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"
#include "shell/tutorial/ITutorialStep.h"

class SetWorldPosition : public Platform::Behaviour, public ITutorialStep {
public:
    void Enter(const std::string& id) override;
    void Exit() override {}

    Platform::float3 worldPosition{};
    int frameDelay = 0;
};
