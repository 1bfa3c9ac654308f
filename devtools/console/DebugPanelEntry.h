// The console's entry in the debug-panel package's options: it closes or opens this console and
// shows the package's panel.
#pragma once

namespace Zelt::Dev::Console {

struct DebugPanelEntry {
    static void OpenDebugPanel();
};

}  // namespace Zelt::Dev::Console
