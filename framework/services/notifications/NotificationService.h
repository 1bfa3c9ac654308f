// Schedules local notifications on three channels through GameNotificationsManager, which hangs
// on the persistent object "Notification Manager"; the switch lives in the core record.
#pragma once

#include "framework/services/AbstractService.h"
#include "framework/services/notifications/INotification.h"
#include "platform/engine/Object.h"

namespace Platform {
// Offers the notification interface as a service, holding references to a scene object and its
// manager component plus the current state of the switch. Construction, OnInit and OnDestroy
// follow each other in that order, and sending works only between the last two.
class GameObject;
}

namespace Zelt::Framework::Services {

class ICorePersistenceService;

class NotificationService : public AbstractService, public INotification {
public:
    // The key under which the switch is stored; changing it would make saved choices go unread and
    // fall back to on.
    static constexpr const char* PERSISTENCY__NOTIFICATIONS_ENABLED = "is_notifications_enabled";

    explicit NotificationService(ICorePersistenceService& corePersistence);

    void OnInit() override;
    void OnDestroy() override;

    void SendNotification(const std::string& title, const std::string& body, Platform::DateTime deliveryTime,
                          std::optional<int> badgeNumber = std::nullopt, bool reschedule = false,
                          const std::string& channelId = {}, const std::string& smallIcon = "icon_0",
                          const std::string& largeIcon = "icon_1") override;
    void CancelAllNotifications() override;
    void DismissAllNotifications() override;
    void EnableNotifications(bool val) override;
    bool isNotificationsEnable() override { return isNotificationsEnabled; }
    GameNotificationsManager* GetNotificationManager() override;

private:
    // Fetched with Get and tested for null before use, since the component belongs to the scene
    // object and not to this service.
    Platform::Ref<GameNotificationsManager> notificationManager;
    // Held by reference, so the record must outlive this service.
    ICorePersistenceService& corePersistence;
    // A copy of the stored switch, so sending does not have to query the record.
    bool isNotificationsEnabled = false;
    Platform::Ref<Platform::GameObject> notificationManagerGO;
};

}  // namespace Zelt::Framework::Services
