// What the notifications manager needs of the operating system's notification service.
#pragma once

#include <memory>

#include "framework/services/notifications/IGameNotification.h"
#include "platform/core/Event.h"

namespace Zelt::Framework::Services {

class IGameNotificationsPlatform {
public:
    virtual ~IGameNotificationsPlatform() = default;

    // Raised when the system delivers a notification while the application runs.
    Platform::Event<std::shared_ptr<IGameNotification>> NotificationReceived;

    // A new notification on the platform's default channel.
    virtual std::shared_ptr<IGameNotification> CreateNotification() = 0;
    // Throws ArgumentNullException for a null notification.
    virtual void ScheduleNotification(const std::shared_ptr<IGameNotification>& notification) = 0;
    virtual void CancelNotification(int notificationId) = 0;
    virtual void DismissNotification(int notificationId) = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    virtual void DismissAllDisplayedNotifications() = 0;
    virtual std::shared_ptr<IGameNotification> GetLastNotification() = 0;
    virtual void OnForeground() = 0;
    virtual void OnBackground() = 0;
};

}  // namespace Zelt::Framework::Services
