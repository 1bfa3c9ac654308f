// The notification platform over the system's notification service (on the desktop, the
// recording stand-in of platform/sdk).
#pragma once

#include <memory>
#include <string>

#include "framework/services/notifications/GameNotificationChannel.h"
#include "framework/services/notifications/IGameNotificationsPlatform.h"
#include "platform/core/Event.h"

namespace Zelt::Framework::Services {

// Connects the game's notification interface to NotificationsCenter for as long as the object
// lives. Channels are registered first, then notifications are created on the default one and
// scheduled, while deliveries arrive through the constructor's subscription.
class AndroidNotificationsPlatform final : public IGameNotificationsPlatform {
public:
    AndroidNotificationsPlatform();
    ~AndroidNotificationsPlatform() override;  // disposes: stops listening to the system

    // Set by GameNotificationsManager to the first channel's id; read at each CreateNotification,
    // so a change affects only notifications created afterwards.
    std::string DefaultChannelId;
    void RegisterChannel(const GameNotificationChannel& channel);

    std::shared_ptr<IGameNotification> CreateNotification() override;
    void ScheduleNotification(const std::shared_ptr<IGameNotification>& notification) override;
    void CancelNotification(int notificationId) override;
    void DismissNotification(int notificationId) override;
    void CancelAllScheduledNotifications() override;
    void DismissAllDisplayedNotifications() override;
    // Null until the first delivery. Reading it does not clear it, so repeated calls return the
    // same object.
    std::shared_ptr<IGameNotification> GetLastNotification() override { return last_; }
    void OnForeground() override {}
    void OnBackground() override {}

private:
    // Identifies the subscription that the destructor must remove.
    Platform::DelegateKey deliveredKey_;
    std::shared_ptr<IGameNotification> last_;
};

}  // namespace Zelt::Framework::Services
