/*
 * Builds channel descriptions by moving the texts into the members and converting the vibration
 * pattern to the width the channel stores. The short constructor leaves the options at the
 * defaults declared in the struct.
 */
#include "framework/services/notifications/GameNotificationChannel.h"

namespace Zelt::Framework::Services {

GameNotificationChannel::GameNotificationChannel(std::string id, std::string name, std::string description)
    : Id(std::move(id)), Name(std::move(name)), Description(std::move(description)) {}

GameNotificationChannel::GameNotificationChannel(std::string id, std::string name, std::string description,
                                                 NotificationStyle style, bool showsBadge, bool showLights,
                                                 bool vibrates, bool highPriority, PrivacyMode privacy,
                                                 std::optional<std::vector<std::int64_t>> vibrationPattern)
    : Id(std::move(id)),
      Name(std::move(name)),
      Description(std::move(description)),
      ShowsBadge(showsBadge),
      ShowLights(showLights),
      Vibrates(vibrates),
      HighPriority(highPriority),
      Style(style),
      Privacy(privacy) {
    // The vector is created before the loop, so an empty pattern stays present but empty, distinct
    // from no pattern at all.
    if (vibrationPattern) {
        VibrationPattern.emplace();
        // Only the low 32 bits survive: 250 stays 250, while 4294967297 becomes 1.
        for (auto v : *vibrationPattern) VibrationPattern->push_back(static_cast<std::int32_t>(v));
    }
}

}  // namespace Zelt::Framework::Services
