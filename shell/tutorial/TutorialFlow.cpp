/*
 * Compiles a flow's nodes into step groups and walks through them. Initialize builds the groups;
 * then SendEvent, GoToNextStep and LoadCheckpoint enter a step, leave nextStepIndex at the group
 * after it and report through StepChanged. Initialize appends to the groups, so a flow that was
 * compiled before needs Reset first.
 */
#include "shell/tutorial/TutorialFlow.h"

template <typename Node>
Node* TutorialFlow::NodeAt(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= nodes.size()) return nullptr;
    // Null for an empty slot as well as for a node of another kind.
    return dynamic_cast<Node*>(nodes[static_cast<std::size_t>(index)].get());
}

void TutorialFlow::Reset() {
    currentStep = nullptr;
    isRunning = false;
    nextStepIndex = 0;
    steps.clear();
}

void TutorialFlow::Initialize() {
    // Nodes event, step, event, step, event give three groups with stepNode 1, 3 and -1; the group
    // left open at the end holds the trigger that ends the flow.
    steps.emplace_back();
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
        if (NodeAt<TutorialEventNode>(i)) {
            steps.back().eventNodes.push_back(i);
        } else if (NodeAt<TutorialConditionNode>(i)) {
            steps.back().conditionNodes.push_back(i);
        } else if (NodeAt<TutorialStepNode>(i)) {
            steps.back().stepNode = i;
            steps.emplace_back();
        }
    }
}

void TutorialFlow::SendEvent(const std::string& id, const TutorialEventData* data) {
    // An idle flow can only start from its first group, whatever index an earlier run left behind.
    if (!isRunning) nextStepIndex = 0;
    if (nextStepIndex < 0 || static_cast<std::size_t>(nextStepIndex) >= steps.size()) return;
    const StepData& group = steps[static_cast<std::size_t>(nextStepIndex)];
    bool matched = false;
    // One matching event is enough, but every condition must hold. A failed condition leaves the
    // index alone, so a later event can try the same group again.
    for (int index : group.eventNodes) {
        auto* node = NodeAt<TutorialEventNode>(index);
        if (node && node->id == id && node->data && node->data->DataEqual(data)) {
            matched = true;
            break;
        }
    }
    if (!matched) return;
    for (int index : group.conditionNodes) {
        auto* node = NodeAt<TutorialConditionNode>(index);
        if (!node || !node->data || !node->data->IsConditionMet()) return;
    }
    const int stepNode = group.stepNode;  // SetStep's listeners may touch `steps`
    // Advanced before SetStep, so a listener that sends an event from StepChanged meets the next
    // group and not this one again.
    nextStepIndex += 1;
    SetStep(stepNode);
}

bool TutorialFlow::SetStep(int nodeIndex) {
    // The flow's state is settled before its listeners hear of the change: one of them may send
    // the flow on (a step that ends the flow at once), and that must not be overwritten here.
    TutorialStepNode* previous = currentStep;
    if (auto* step = NodeAt<TutorialStepNode>(nodeIndex)) {
        currentStep = step;
        isRunning = true;
        StepChanged.Invoke(this, StepChangedEventArgs{previous, step});
        return true;
    }
    // Reached with -1 from the last group; listeners see the end of the flow as a null newStep.
    currentStep = nullptr;
    isRunning = false;
    StepChanged.Invoke(this, StepChangedEventArgs{previous, nullptr});
    return false;
}

void TutorialFlow::GoToNextStep() {
    if (nextStepIndex < 0 || static_cast<std::size_t>(nextStepIndex) >= steps.size()) return;
    const int stepNode = steps[static_cast<std::size_t>(nextStepIndex)].stepNode;
    nextStepIndex += 1;
    SetStep(stepNode);
}

void TutorialFlow::LoadCheckpoint(const std::string& stepId) {
    // Here i is one past the group examined, which is the index to store: a step found in steps[1]
    // sets nextStepIndex to 2. The first step with the id wins, and an unknown id changes nothing.
    for (std::size_t i = 1; i <= steps.size(); ++i) {
        auto* step = NodeAt<TutorialStepNode>(steps[i - 1].stepNode);
        if (!step || step->id != stepId) continue;
        TutorialStepNode* previous = currentStep;
        currentStep = step;
        isRunning = true;
        nextStepIndex = static_cast<int>(i);
        StepChanged.Invoke(this, StepChangedEventArgs{previous, step});
        return;
    }
}

std::optional<std::string> TutorialFlow::CurrentStepId() const {
    if (!currentStep) return std::nullopt;
    return currentStep->id;
}
