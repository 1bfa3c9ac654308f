/*
 * Switches the blocker module on at Enter and off at Exit, doing nothing when the module is
 * absent.
 */
#include "board/input/BlockInput.h"

#include "board/input/InputBlockerUIModule.h"
#include "ui/framework/UIManager.h"

void BlockInput::Enter(const std::string&) {
    if (auto* module = Zelt::UI::UIManager::GetModule<InputBlockerUIModule>()) module->SetInputBlocked(true);
}

void BlockInput::Exit() {
    if (auto* module = Zelt::UI::UIManager::GetModule<InputBlockerUIModule>()) module->SetInputBlocked(false);
}
