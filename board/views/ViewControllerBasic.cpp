#include "board/views/ViewControllerBasic.h"

#include "board/session/Main.h"
#include "board/session/SessionServices.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

void ViewControllerBasic::Link() {
    if (Main* main = Main::Instance()) transform()->SetParent(main->transform(), true);
}

void ViewControllerBasic::Show() { gameObject()->SetActive(true); }

void ViewControllerBasic::Reset() {
    // A pooled view must not be moved or called back by the tweens of its last use.
    Platform::Tweening::Tweens::Kill(transform());
    SessionServices::Current().ReturnAsset(gameObject());
}
