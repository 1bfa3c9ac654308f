#include "shell/actions/SetBasePanelsAction.h"

#include "framework/logging/Dbg.h"
#include "ui/framework/UIBasePanels.h"

void SetBasePanelsAction::Start() {
    if (auto* panels = Zelt::UI::UIBasePanels::Load(id)) {
        panels->LoadBasePanels(show);
    } else {
        // A missing asset must not block the queue for good.
        Zelt::Framework::Utils::Dbg::LogError("No base panels asset at \"" + id + "\"");
    }
    CompleteAction();
}
