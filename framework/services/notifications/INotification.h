// Local notifications: schedule, cancel and dismiss, behind a persisted switch.
#pragma once

#include <optional>
#include <string>

#include "platform/core/DateTime.h"

namespace Zelt::Framework::Services {

// Lets the game send and withdraw notifications without handling channels or platform objects
// itself. NotificationService implements it and drops new notifications while the switch is off.
class GameNotificationsManager;

class INotification {
public:
    virtual ~INotification() = default;

    // An empty channel id sends on "reminder".
    virtual void SendNotification(const std::string& title, const std::string& body, Platform::DateTime deliveryTime,
                                  std::optional<int> badgeNumber = std::nullopt, bool reschedule = false,
                                  const std::string& channelId = {}, const std::string& smallIcon = "icon_0",
                                  const std::string& largeIcon = "icon_1") = 0;
    // Withdraws scheduled notifications, while DismissAllNotifications removes displayed ones.
    virtual void CancelAllNotifications() = 0;
    virtual void DismissAllNotifications() = 0;
    // Turning the switch off also cancels what is already scheduled; turning it on again does not
    // restore it.
    virtual void EnableNotifications(bool val) = 0;
    virtual bool isNotificationsEnable() = 0;
    virtual GameNotificationsManager* GetNotificationManager() = 0;
};

}  // namespace Zelt::Framework::Services
