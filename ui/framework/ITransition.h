// One appear / disappear animation of a frame, run by the frame's TransitionController.
#pragma once

#include <functional>

namespace Zelt::UI {

class ITransition {
public:
    using Callback = std::function<void()>;
    virtual ~ITransition() = default;
    // True: the controller does not pick this transition up by itself.
    virtual bool ManualRegistration() const = 0;
    virtual void OnRegistered() = 0;
    virtual void AnimateAppear(Callback onComplete) = 0;
    virtual void AnimateDisappear(Callback onComplete) = 0;
    // Stops a running animation where it is; its completion is never called.
    virtual void CancelTransition() = 0;
    virtual void OnUnregistered() = 0;
};

}  // namespace Zelt::UI
