// The shared background under the topmost popup that asks for one; a click on it runs the
// stored action at most once per showing.
#pragma once

#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"

namespace Platform::Ui {
class Button;
}

namespace Zelt::UI {

class UIPopupBackground : public Platform::Behaviour {
public:
    using Callback = std::function<void()>;

    Platform::Ui::Button* button = nullptr;

    void Awake() override;
    void OnDestroy() override;
    virtual void Show(Callback onBackgroundClicked);
    virtual void Hide();
    void OnClicked();

protected:
    Callback onBackgroundClicked;

private:
    Platform::Ui::Button* listened_ = nullptr;
};

// Fades in and out on real time instead of switching.
class UIDarkPopupBackground : public UIPopupBackground {
public:
    float fadeSpeed = 5.f;  // alpha units per second

    void Show(Callback onBackgroundClicked) override;
    void Hide() override;
    Platform::Routine SetAlpha(float toAlpha, Callback onComplete);

private:
    void StopFade();
    Platform::RoutineHandle fade;
};

}  // namespace Zelt::UI
