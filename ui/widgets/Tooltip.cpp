/*
 * Keeps the open tip in a static pointer and closes it on the next finger-down event. Open closes
 * the previous tip first, and the subscribed_ flag pairs each subscription with one removal.
 */
#include "ui/widgets/Tooltip.h"

#include "platform/engine/GameObject.h"
#include "platform/touch/TouchInput.h"

Tooltip* Tooltip::currentTooltip = nullptr;

void Tooltip::Open() {
    // This may be the same tip: it is then closed, unsubscribed and opened afresh.
    if (currentTooltip) currentTooltip->Close();
    gameObject()->SetActive(true);
    currentTooltip = this;
    if (!subscribed_) Platform::Touch::TouchInput::onFingerDown().Add<&Tooltip::OnFingerDown>(this);
    subscribed_ = true;
}

void Tooltip::Close() {
    if (subscribed_) Platform::Touch::TouchInput::onFingerDown().Remove<&Tooltip::OnFingerDown>(this);
    subscribed_ = false;
    gameObject()->SetActive(false);
    // Only the registered tip clears the static; closing another one leaves it alone.
    if (currentTooltip == this) currentTooltip = nullptr;
}

void Tooltip::OnFingerDown(Platform::Touch::Finger*) { Close(); }

void Tooltip::OnDestroy() {
    // A destroyed tooltip must not stay subscribed or be closed later through the static.
    if (subscribed_) Platform::Touch::TouchInput::onFingerDown().Remove<&Tooltip::OnFingerDown>(this);
    subscribed_ = false;
    if (currentTooltip == this) currentTooltip = nullptr;
}
