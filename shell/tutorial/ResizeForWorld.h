// Step component: scales its object with the screen's shape, 0.79 on screens at least as wide
// as 9:16 and larger in proportion on narrower ones.
#pragma once

#include "platform/engine/Behaviour.h"
#include "shell/tutorial/ITutorialStep.h"

class ResizeForWorld : public Platform::Behaviour, public ITutorialStep {
public:
    void Enter(const std::string& id) override;
    void Exit() override {}

    // k = 0.125 x max(0.5625 / (w / h) x 6.32, 6.32).
    static float Scale(float width, float height);
};
