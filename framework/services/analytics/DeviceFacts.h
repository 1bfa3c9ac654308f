// The device facts sent with "login", as the desktop reports them.
#pragma once

#include <string>

namespace Zelt::Framework::Services::Analytics {

struct DeviceFacts {
    float batteryLevel = -1.f;            // 0..1; -1 when the machine has no battery
    std::string batteryStatus = "Unknown";  // "Unknown", "Charging", "Discharging", "NotCharging", "Full"
    std::string deviceModel;
    std::string deviceType = "Desktop";
    std::string deviceUniqueIdentifier;
    int graphicsMemorySize = 0;           // MB; the software renderer has none of its own
    std::string operatingSystem;
    int systemMemorySize = 0;             // MB

    static DeviceFacts Read();
};

}  // namespace Zelt::Framework::Services::Analytics
