// Stand-in for the in-game debug-panel package: showing its panel is recorded and logged.
#pragma once

#include <string>
#include <vector>

namespace Platform::Sdk {

class DebugPanel {
public:
    // Shows the package's panel (here: records the call and writes a log line).
    static void Show();
    static bool IsShowing();
    static void Hide();
    // "Show", "Hide", in call order.
    static const std::vector<std::string>& Calls();
    static void Reset();
};

}  // namespace Platform::Sdk
