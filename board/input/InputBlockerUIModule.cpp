/*
 * Keeps the request count even while no blocker object is set, then toggles that object from it.
 */
#include "board/input/InputBlockerUIModule.h"

#include "platform/engine/GameObject.h"

void InputBlockerUIModule::SetInputBlocked(bool block) {
    inputBlock += block ? 1 : -1;
    if (inputBlocker != nullptr) inputBlocker->SetActive(inputBlock > 0);
}
