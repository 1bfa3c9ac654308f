/*
 * Takes a snapshot of the machine: model, identifier, system and memory come from the platform
 * layer, the battery from Linux's sysfs. Battery values that cannot be read keep the defaults of
 * the struct.
 */
#include "framework/services/analytics/DeviceFacts.h"

#include <filesystem>
#include <fstream>

#include "platform/engine/SystemInfo.h"

namespace Zelt::Framework::Services::Analytics {

namespace {
std::string ReadLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    // A file that cannot be opened gives an empty line, which matches no type or status.
    std::getline(in, line);
    return line;
}

// The first battery under /sys/class/power_supply, if any.
void ReadBattery(DeviceFacts& facts) {
    std::error_code ec;
    const std::filesystem::path root = "/sys/class/power_supply";
    // With the error code, a missing directory gives an empty range instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(root, ec)) {
        if (ReadLine(entry.path() / "type") != "Battery") continue;
        try {
            // The file holds a percentage, so "85" becomes 0.85; std::stoi throws on an empty or
            // non-numeric text, which the catch absorbs.
            const int percent = std::stoi(ReadLine(entry.path() / "capacity"));
            facts.batteryLevel = static_cast<float>(percent) / 100.f;
        } catch (...) {
            // A battery without a readable level keeps the "unknown" values.
        }
        const std::string status = ReadLine(entry.path() / "status");
        // The kernel's "Not charging" loses its space here, and a status outside these four stays
        // "Unknown".
        if (status == "Charging") facts.batteryStatus = "Charging";
        else if (status == "Discharging") facts.batteryStatus = "Discharging";
        else if (status == "Not charging") facts.batteryStatus = "NotCharging";
        else if (status == "Full") facts.batteryStatus = "Full";
        return;
    }
}
}  // namespace

DeviceFacts DeviceFacts::Read() {
    DeviceFacts facts;
    facts.deviceModel = Platform::SystemInfo::deviceModel();
    facts.deviceUniqueIdentifier = Platform::SystemInfo::deviceUniqueIdentifier();
    facts.operatingSystem = Platform::SystemInfo::operatingSystem();
    facts.systemMemorySize = Platform::SystemInfo::systemMemorySize();
    ReadBattery(facts);
    return facts;
}

}  // namespace Zelt::Framework::Services::Analytics
