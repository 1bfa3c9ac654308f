// Plays a named clip for each direction and completes after the clip's length of game time
// (scaled, unlike the eased transitions).
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"
#include "ui/framework/ITransition.h"

namespace Platform {
class Animation;
}

namespace Zelt::UI {

class UIAnimationTransition : public Platform::Behaviour, public ITransition {
public:
    bool isManualRegistration = false;
    Platform::Animation* anim = nullptr;
    std::string appearClipName;
    std::string disappearClipName;

    bool ManualRegistration() const override { return isManualRegistration; }
    void OnRegistered() override {}
    void AnimateAppear(Callback onComplete) override;
    void AnimateDisappear(Callback onComplete) override;
    void CancelTransition() override;
    void OnUnregistered() override {}

    Platform::Routine WaitAndCall(float time, Callback call);

private:
    void Play(const std::string& clip, Callback onComplete);
    Platform::RoutineHandle routine;
};

}  // namespace Zelt::UI
