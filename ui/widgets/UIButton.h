// The game's pressable button: shrinks on press and springs back on release, with the tap sound
// and, in the first analytics session, a "<name>_clicked" event.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"
#include "platform/tween/EaseType.h"
#include "platform/ui/EventHandlers.h"

namespace Platform {
class GameObject;
}

class UIButton : public Platform::Behaviour,
                 public Platform::Ui::IPointerDownHandler,
                 public Platform::Ui::IPointerUpHandler {
public:
    Platform::GameObject* target = nullptr;  // the button's own object when none is set
    Platform::float3 downScale{0.9f, 0.9f, 1.0f};
    float downTime = 0.05f;
    Easing::EaseType downEasing = Easing::EaseType::Lerp;
    float upTime = 0.8f;
    Easing::EaseType upEasing = Easing::EaseType::ElasticOut;
    std::string effectType = "Sounds/UI/UI-Tap";
    bool isDown = false;
    Platform::RoutineHandle currentCoroutine;

    void Awake() override;
    void OnEnable() override;
    void OnPointerDown(Platform::Ui::PointerEventData& data) override;
    void OnPointerUp(Platform::Ui::PointerEventData& data) override;

    Platform::Routine ScaleTo(Platform::float3 start, Platform::float3 targetScale, float duration,
                              Easing::EaseType easeType, std::function<void()> onComplete = {});

    // The name the first-session click event reports: the first named click handler of the button
    // on this object, or the object's name when that is "select" or missing.
    std::string ClickEventName() const;

private:
    void StopScale();
    void PlayReleaseFeedback();
};
