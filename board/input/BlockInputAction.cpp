/*
 * Each action sets the shared blocker flag and completes within Start, so the block outlasts the
 * action that set it.
 */
#include "board/input/BlockInputAction.h"

#include "board/input/InputBlockerUIModule.h"
#include "ui/framework/UIManager.h"

namespace {

void SetBlocked(bool block) {
    if (auto* module = Zelt::UI::UIManager::GetModule<InputBlockerUIModule>()) module->SetInputBlocked(block);
}

}  // namespace

void BlockInputAction::Start() {
    SetBlocked(true);
    CompleteAction();
}

void UnblockInputAction::Start() {
    SetBlocked(false);
    CompleteAction();
}
