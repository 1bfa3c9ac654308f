/*
 * Toggles the console and then shows the debug panel, so choosing the entry from the open console
 * closes it before the panel appears.
 */
#include "devtools/console/DebugPanelEntry.h"

#include "devtools/console/ZeltConsole.h"
#include "devtools/entries/ConsoleEntries.h"
#include "platform/sdk/DebugPanel.h"

namespace Zelt::Dev::Console {

void DebugPanelEntry::OpenDebugPanel() {
    ZeltConsole::Instance().Toggle();
    Platform::Sdk::DebugPanel::Show();
}

}  // namespace Zelt::Dev::Console

ZELT_CONSOLE_ENTRIES(debug_panel) {
    // Quick-access lists are sorted by ascending priority, so -100 places this entry ahead of
    // those with higher values.
    r.Command<&Zelt::Dev::Console::DebugPanelEntry::OpenDebugPanel>("debug_panel", "OpenDebugPanel")
        .QuickAccess("Default", -100);
}
