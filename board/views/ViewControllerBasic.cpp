#include "board/views/ViewControllerBasic.h"

#include "board/session/SessionHost.h"
#include "board/session/SessionServices.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

void ViewControllerBasic::Link() {
    if (SessionHost* host = SessionHost::Current()) transform()->SetParent(host->transform(), true);
}

void ViewControllerBasic::Show() { gameObject()->SetActive(true); }

void ViewControllerBasic::Reset() {
    // A pooled view must not be moved or called back by the tweens of its last use.
    Platform::Tweening::Tweens::Kill(transform());
    SessionServices::Current().ReturnAsset(gameObject());
}
