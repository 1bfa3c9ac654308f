/*
 * Runs a frame's transitions as one group and calls the completion when the last has finished. The
 * constructor collects those found under the frame object, except manual ones, which come in
 * through RegisterTransition. Animate blocks interaction, cancels the group still running and
 * starts the new one. activeTransitions holds those not yet finished; when it empties, interaction
 * returns.
 */
#include "ui/framework/TransitionController.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/framework/ITransition.h"

namespace Zelt::UI {

TransitionController::TransitionController(Platform::GameObject* frameObject) {
    if (!frameObject) return;
    canvasGroup = frameObject->GetComponent<Platform::Ui::CanvasGroup>();
    for (ITransition* t : frameObject->GetComponentsInChildren<ITransition>(true))
        if (!t->ManualRegistration()) RegisterTransition(t);
}

void TransitionController::RegisterTransition(ITransition* transition) {
    transitions.push_back(transition);
    transition->OnRegistered();
}

void TransitionController::UnregisterTransition(ITransition* transition) {
    auto it = std::find(transitions.begin(), transitions.end(), transition);
    if (it == transitions.end()) return;
    transitions.erase(it);
    transition->OnUnregistered();
}

void TransitionController::AnimateAppear(Callback onComplete) { Animate(true, std::move(onComplete)); }

void TransitionController::AnimateDisappear(Callback onComplete) { Animate(false, std::move(onComplete)); }

void TransitionController::ClearActiveTransitions() {
    // The list is emptied before the cancelling starts, so a completion called from inside
    // CancelTransition finds no entry and returns.
    const auto running = activeTransitions;
    activeTransitions.clear();
    for (ITransition* t : running) t->CancelTransition();
}

void TransitionController::SetInteractable(bool value) {
    if (canvasGroup) canvasGroup->interactable(value);
}

void TransitionController::Animate(bool appear, Callback onComplete) {
    SetInteractable(false);
    ClearActiveTransitions();
    if (transitions.empty()) {
        SetInteractable(true);
        if (onComplete) onComplete();
        return;
    }
    // Every transition is entered before the first starts, so one that completes inside its own
    // call cannot end the group early.
    const auto group = transitions;
    activeTransitions = group;
    // Loops over the copy, because completions erase from activeTransitions while the loop runs.
    for (ITransition* t : group) {
        auto done = [this, t, onComplete] {
            auto it = std::find(activeTransitions.begin(), activeTransitions.end(), t);
            // A second call from the same transition ends here. With three transitions, the first
            // two calls leave the list non-empty and the third completes the group.
            if (it == activeTransitions.end()) return;
            activeTransitions.erase(it);
            if (!activeTransitions.empty()) return;
            // Comes before the callback, so if that starts another animation, the new block on
            // interaction stays in force.
            SetInteractable(true);
            if (onComplete) onComplete();
        };
        if (appear) t->AnimateAppear(std::move(done));
        else t->AnimateDisappear(std::move(done));
    }
}

}  // namespace Zelt::UI
