/*
 * Swaps one step object for the next: the old components get Exit and their object is destroyed,
 * then the new template is built and its components get Enter with the step id. The step is held
 * by raw pointer, so it must live for as long as it is current.
 */
#include "shell/tutorial/TutorialPanel.h"

#include "framework/logging/Dbg.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "shell/tutorial/ITutorialStep.h"
#include "shell/tutorial/TutorialNode.h"

void TutorialPanel::ShowStep(TutorialStepNode* step) {
    if (auto* previous = currentStepGameObject.Get()) {
        // Exit runs over a copy, so a component that changes stepObjects meanwhile cannot
        // invalidate the loop.
        const auto exiting = stepObjects;
        stepObjects.clear();
        for (auto* component : exiting) component->Exit();
        Platform::Object::Destroy(previous);
    }
    currentStepGameObject = nullptr;
    stepObjects.clear();
    // Set before the template is built, so a step whose template fails still counts as current.
    currentStep = step;
    if (!step) return;

    Platform::GameObject* instance = step->template_.empty() ? nullptr : Platform::Object::Instantiate(step->template_, transform());
    if (!instance) {
        Zelt::Framework::Utils::Dbg::LogError("Tutorial step \"" + step->id + "\" has no template that can be built: \"" +
                                              step->template_ + "\"");
        return;
    }
    currentStepGameObject = instance;
    stepObjects = instance->GetComponentsInChildren<ITutorialStep>(false);
    const auto entering = stepObjects;
    for (auto* component : entering) component->Enter(step->id);
}

void TutorialPanel::OnDestroy() {
    // The panel's own end destroys the step object with it; its components get no Exit.
    stepObjects.clear();
    currentStepGameObject = nullptr;
    currentStep = nullptr;
}
