// One authored tutorial flow: its nodes compiled into step groups, each the events and
// conditions written before one step node; the last group (no step) is the trigger that ends
// the flow.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "shell/tutorial/TutorialNode.h"

struct StepData {
    std::vector<int> eventNodes;
    std::vector<int> conditionNodes;
    int stepNode = -1;
};

struct StepChangedEventArgs {
    TutorialStepNode* previousStep = nullptr;
    TutorialStepNode* newStep = nullptr;
};

class TutorialFlow {
public:
    void Reset();
    void Initialize();
    void SendEvent(const std::string& id, const TutorialEventData* data);
    // True when nodeIndex names a step node (it becomes current); otherwise the flow ends. Sets
    // `isRunning` and `currentStep` before StepChanged fires.
    bool SetStep(int nodeIndex);
    // Advances without events or conditions; nothing when there is no next group.
    void GoToNextStep();
    void LoadCheckpoint(const std::string& stepId);

    const std::string& FlowId() const { return flowId; }
    bool IsRunning() const { return isRunning; }
    std::optional<std::string> CurrentStepId() const;

    std::string flowId;
    std::vector<std::shared_ptr<TutorialNode>> nodes;
    std::vector<std::string> requiredFlows;
    bool oneTime = true;

    Platform::Event<TutorialFlow*, const StepChangedEventArgs&> StepChanged;
    bool isRunning = false;
    int nextStepIndex = 0;
    TutorialStepNode* currentStep = nullptr;
    std::vector<StepData> steps;

private:
    template <typename Node>
    Node* NodeAt(int index) const;
};
