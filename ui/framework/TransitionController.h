// Runs every transition of a frame at once for each appear or disappear, keeps the frame's
// canvas group non-interactable until the last one finishes, and cancels a running group when
// the next one starts.
#pragma once

#include <functional>
#include <vector>

namespace Platform {
class GameObject;
namespace Ui {
class CanvasGroup;
}
}  // namespace Platform

namespace Zelt::UI {

class ITransition;

class TransitionController {
public:
    using Callback = std::function<void()>;

    // Takes the object's canvas group and registers every transition of its tree (inactive
    // objects included) that is not marked for manual registration.
    explicit TransitionController(Platform::GameObject* frameObject);

    void RegisterTransition(ITransition* transition);
    void UnregisterTransition(ITransition* transition);
    void AnimateAppear(Callback onComplete);
    void AnimateDisappear(Callback onComplete);
    void ClearActiveTransitions();

    const std::vector<ITransition*>& Transitions() const { return transitions; }
    bool IsRunning() const { return !activeTransitions.empty(); }

private:
    void Animate(bool appear, Callback onComplete);
    void SetInteractable(bool value);

    Platform::Ui::CanvasGroup* canvasGroup = nullptr;
    std::vector<ITransition*> transitions;
    std::vector<ITransition*> activeTransitions;
};

}  // namespace Zelt::UI
