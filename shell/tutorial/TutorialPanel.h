// Shows the current tutorial step: builds its template under the tutorial canvas and runs the
// step components it holds. At most one step object exists at a time.
#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"

class ITutorialStep;
class TutorialStepNode;

class TutorialPanel : public Platform::Behaviour {
public:
    // Null hides the current step. A template that cannot be built logs its path; the flow
    // goes on without a step object.
    void ShowStep(TutorialStepNode* step);

    TutorialStepNode* currentStep = nullptr;
    Platform::Ref<Platform::GameObject> currentStepGameObject;
    std::vector<ITutorialStep*> stepObjects;

protected:
    void OnDestroy() override;
};
