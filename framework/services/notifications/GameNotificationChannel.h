// One notification channel as registered with the system.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/services/notifications/NotificationStyle.h"
#include "framework/services/notifications/PrivacyMode.h"

namespace Zelt::Framework::Services {

// Describes one channel as plain values, which AndroidNotificationsPlatform::RegisterChannel
// copies into the system's record. Later changes to this struct reach the system only through
// another registration.
struct GameNotificationChannel {
    // Notifications select their channel by carrying this text as their Group.
    std::string Id;
    std::string Name;
    std::string Description;
    bool ShowsBadge = true;
    bool ShowLights = false;
    bool Vibrates = true;
    // Passed on as the permission to bypass do-not-disturb; the importance level comes from Style
    // instead.
    bool HighPriority = false;
    NotificationStyle Style = NotificationStyle::Popup;
    PrivacyMode Privacy = PrivacyMode::Public;
    // Absent leaves the system record's own default pattern in place.
    std::optional<std::vector<std::int32_t>> VibrationPattern;

    // Gives a popup channel, public on the lock screen, with badge and vibration on and lights
    // off.
    GameNotificationChannel(std::string id, std::string name, std::string description);
    // The pattern comes as 64-bit values and is kept narrowed to 32 bits.
    GameNotificationChannel(std::string id, std::string name, std::string description, NotificationStyle style,
                            bool showsBadge = true, bool showLights = false, bool vibrates = true,
                            bool highPriority = false, PrivacyMode privacy = PrivacyMode::Public,
                            std::optional<std::vector<std::int64_t>> vibrationPattern = std::nullopt);
};

}  // namespace Zelt::Framework::Services
