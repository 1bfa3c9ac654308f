/*
 * Switches the popup background on and off and holds the action for a click on it. Show stores the
 * action, and OnClicked uses it up. The dark variant keeps that click handling but fades a
 * CanvasGroup in a coroutine, with at most one fade tracked in `fade`.
 */
#include "ui/framework/UIPopupBackground.h"

#include <cmath>
#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Selectable.h"

namespace Zelt::UI {

void UIPopupBackground::Awake() {
    if (button) {
        button->onClick().AddListener<&UIPopupBackground::OnClicked>(this);
        // Remembers the button actually subscribed to, so OnDestroy unsubscribes from that one
        // even if `button` has been reassigned.
        listened_ = button;
    }
}

void UIPopupBackground::OnDestroy() {
    if (listened_ && !listened_->IsDestroyed()) listened_->onClick().RemoveListener<&UIPopupBackground::OnClicked>(this);
    listened_ = nullptr;
}

void UIPopupBackground::Show(Callback callback) {
    onBackgroundClicked = std::move(callback);
    gameObject()->SetActive(true);
}

void UIPopupBackground::Hide() {
    onBackgroundClicked = nullptr;
    gameObject()->SetActive(false);
}

void UIPopupBackground::OnClicked() {
    // Emptied before the call, so a second click finds nothing and the action may itself call Show
    // or Hide.
    auto callback = std::exchange(onBackgroundClicked, nullptr);
    if (callback) callback();
}

void UIDarkPopupBackground::StopFade() {
    if (fade) StopCoroutine(fade);
    fade = {};
}

void UIDarkPopupBackground::Show(Callback callback) {
    onBackgroundClicked = std::move(callback);
    StopFade();
    gameObject()->SetActive(true);
    fade = StartCoroutine(SetAlpha(1.f, nullptr));
}

void UIDarkPopupBackground::Hide() {
    onBackgroundClicked = nullptr;
    if (!gameObject()->activeInHierarchy()) return;
    StopFade();
    fade = StartCoroutine(SetAlpha(0.f, [this] { gameObject()->SetActive(false); }));
}

Platform::Routine UIDarkPopupBackground::SetAlpha(float toAlpha, Callback onComplete) {
    auto* group = GetComponent<Platform::Ui::CanvasGroup>();
    if (group) {
        const float d = toAlpha - group->alpha() >= 0 ? 1.f : -1.f;
        bool reached = toAlpha == group->alpha();
        while (!reached) {
            co_await Platform::Wait::NextFrame();
            const float c = group->alpha();
            const float n = c + d * fadeSpeed * Platform::Time::unscaledDeltaTime();
            group->alpha(std::clamp(n, 0.f, 1.f));
            // The fade ends once a step covers the remaining distance. At speed 5 and a 0.02 s
            // frame a step is 0.1, so from 0.95 towards 1 the 0.1 step exceeds the 0.05 left.
            reached = std::fabs(n - c) >= std::fabs(toAlpha - c);
        }
        group->alpha(toAlpha);
    }
    fade = {};
    if (onComplete) onComplete();
}

}  // namespace Zelt::UI
