// Registers the channels with the system and hands notifications to the platform layer; lives
// as a behaviour on "Notification Manager" so it hears focus changes.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "framework/services/notifications/GameNotificationChannel.h"
#include "framework/services/notifications/IGameNotificationsPlatform.h"
#include "platform/engine/Behaviour.h"

namespace Zelt::Framework::Services {

class GameNotificationsManager : public Platform::Behaviour {
public:
    std::unique_ptr<IGameNotificationsPlatform> Platform;
    bool Initialized = false;

    // Throws InvalidOperationException "NotificationsManager already initialized." the second time.
    void Initialize(const std::vector<GameNotificationChannel>& channels);
    // The operations below throw InvalidOperationException "Must call Initialize() first." before it.
    std::shared_ptr<IGameNotification> CreateNotification();
    void ScheduleNotification(const std::shared_ptr<IGameNotification>& notification);
    void CancelNotification(int notificationId);
    void CancelAllNotifications();
    void DismissNotification(int notificationId);
    void DismissAllNotifications();
    std::shared_ptr<IGameNotification> GetLastNotification();
    void OnNotificationReceived(std::shared_ptr<IGameNotification> notification);
    void OnForegrounding();

    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

    // The id of a notification the platform left without one: the 32-bit hash of the time text,
    // made non-negative.
    static std::int32_t FallbackId(std::string_view timeText);
    static std::int32_t HashText(std::string_view text);

private:
    void RequireInitialized() const;
    Platform::DelegateKey receivedKey_;
};

}  // namespace Zelt::Framework::Services
