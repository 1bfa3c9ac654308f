/*
 * Turns simple send, cancel and dismiss calls into work for a GameNotificationsManager component,
 * subject to a switch kept in the core record. The constructor creates the component, and OnInit
 * reads the switch and initializes the manager with its channels, so OnInit has to run before
 * notifications can be sent. OnDestroy destroys the object that carries the component.
 */
#include "framework/services/notifications/NotificationService.h"

#include "framework/logging/Dbg.h"
#include "framework/services/notifications/GameNotificationChannel.h"
#include "framework/services/notifications/GameNotificationsManager.h"
#include "framework/services/notifications/NotificationServiceConstants.h"
#include "framework/services/persistence/ICorePersistenceService.h"
#include "platform/engine/GameObject.h"

namespace Zelt::Framework::Services {

using Zelt::Framework::Utils::Dbg;

namespace {
constexpr const char* NotificationColor = "FFFF00";
}

NotificationService::NotificationService(ICorePersistenceService& record) : corePersistence(record) {
    auto* go = Platform::GameObject::Create("Notification Manager");
    // Keeps the object across scene loads, which would otherwise destroy the manager along with
    // the scene.
    Platform::Object::DontDestroyOnLoad(go);
    notificationManagerGO = go;
    // The component exists from here on but rejects its operations until OnInit initializes it.
    notificationManager = go->AddComponent<GameNotificationsManager>();
}

GameNotificationsManager* NotificationService::GetNotificationManager() { return notificationManager.Get(); }

void NotificationService::OnInit() {
    // With no stored choice, notifications are on.
    isNotificationsEnabled = corePersistence.Get<bool>(PERSISTENCY__NOTIFICATIONS_ENABLED, true);
    // The order matters, because the manager makes the first entry its default channel.
    std::vector<GameNotificationChannel> channels = {
        {NotificationServiceConstants::ChannelId, "Default Game Channel", "Generic notifications"},
        {NotificationServiceConstants::NewsChannelId, "News Channel", "News feed notifications"},
        {NotificationServiceConstants::ReminderChannelId, "Reminder Channel", "Reminder notifications"},
    };
    // A second OnInit on the same live manager throws, since the manager accepts Initialize only
    // once.
    if (auto* manager = notificationManager.Get()) manager->Initialize(channels);
    Status = ServiceStatus::INITIALIZED;
}

void NotificationService::SendNotification(const std::string& title, const std::string& body,
                                           Platform::DateTime deliveryTime, std::optional<int> badgeNumber,
                                           bool /*reschedule*/, const std::string& channelId,
                                           const std::string& smallIcon, const std::string& largeIcon) {
    // The switch is false until OnInit has read it, so an earlier call normally ends here instead
    // of reaching the manager's exception.
    if (!isNotificationsEnabled) return;
    auto* manager = notificationManager.Get();
    if (!manager) return;
    Dbg::Log("Set Notification title: " + title + ", body: " + body + ". deliveryTime: " + deliveryTime.ToString(),
             NotificationColor);
    auto notification = manager->CreateNotification();
    if (!notification) return;
    notification->Title(title);
    notification->Body(body);
    // Replaces the default channel that CreateNotification filled in: an empty id gives
    // "reminder", not "default".
    notification->Group(channelId.empty() ? NotificationServiceConstants::ReminderChannelId : channelId);
    notification->DeliveryTime(deliveryTime);
    notification->SmallIcon(smallIcon);
    notification->LargeIcon(largeIcon);
    if (badgeNumber) notification->BadgeNumber(badgeNumber);
    // Must come last, because the platform copies the values during this call.
    manager->ScheduleNotification(notification);
}

void NotificationService::CancelAllNotifications() {
    Dbg::Log(std::string("Cancel all notifications!"), NotificationColor);
    auto* manager = notificationManager.Get();
    // A missing manager is reported with the same exception as an uninitialized one, whereas
    // SendNotification returns quietly.
    if (!manager) throw Platform::InvalidOperationException("Must call Initialize() first.");
    manager->CancelAllNotifications();
}

void NotificationService::DismissAllNotifications() {
    Dbg::Log(std::string("Dismiss all notifications!"), NotificationColor);
    auto* manager = notificationManager.Get();
    if (!manager) throw Platform::InvalidOperationException("Must call Initialize() first.");
    manager->DismissAllNotifications();
}

void NotificationService::EnableNotifications(bool val) {
    isNotificationsEnabled = val;
    // Changes the core record; writing that record to the store is a separate step.
    corePersistence.Set<bool>(PERSISTENCY__NOTIFICATIONS_ENABLED, val);
    // The switch only holds back new notifications, so those already scheduled have to be
    // cancelled. This works with the switch off because cancelling does not consult it.
    if (!val) CancelAllNotifications();
    Dbg::Log(std::string(val ? "Enable Notifications" : "Disable Notifications"), NotificationColor);
}

void NotificationService::OnDestroy() {
    // Get is checked because the object may already be gone by the time the service shuts down.
    if (auto* go = notificationManagerGO.Get()) Platform::Object::DestroyImmediate(go);
    Status = ServiceStatus::DESTROYED;
}

}  // namespace Zelt::Framework::Services
