/*
 * Translates between the game's notification objects and the records of NotificationsCenter, in
 * both directions. Outgoing notifications are copied into a request and get their id written back;
 * deliveries are copied into a new notification, remembered in last_ and raised through
 * NotificationReceived. The subscription made in the constructor lasts until the destructor
 * removes it.
 */
#include "framework/services/notifications/AndroidNotificationsPlatform.h"

#include "framework/services/notifications/AndroidGameNotification.h"
#include "platform/core/Exceptions.h"
#include "platform/sdk/NotificationsCenter.h"

namespace Zelt::Framework::Services {

using Platform::Sdk::NotificationsCenter;

AndroidNotificationsPlatform::AndroidNotificationsPlatform() {
    // The handler captures this, so the returned key has to be kept for the destructor; a handler
    // left registered would run on a destroyed object.
    deliveredKey_ = NotificationsCenter::Instance().Delivered.Add([this](const Platform::Sdk::PostedNotification& posted) {
        auto n = std::make_shared<AndroidGameNotification>();
        n->Id(posted.id);
        n->Title(posted.request.title);
        n->Body(posted.request.body);
        n->Group(posted.request.channelId);
        n->BadgeNumber(posted.request.badgeNumber);
        n->DeliveryTime(posted.request.fireTime);
        n->SmallIcon(posted.request.smallIcon);
        n->LargeIcon(posted.request.largeIcon);
        n->Data(posted.request.data);
        n->MarkScheduled();
        // Stored before the event is raised, so a listener that calls GetLastNotification gets
        // this same object and not the previous one.
        last_ = n;
        NotificationReceived.Invoke(n);
    });
}

AndroidNotificationsPlatform::~AndroidNotificationsPlatform() { NotificationsCenter::Instance().Delivered.Remove(deliveredKey_); }

void AndroidNotificationsPlatform::RegisterChannel(const GameNotificationChannel& c) {
    Platform::Sdk::NotificationChannelInfo info;
    info.id = c.Id;
    info.name = c.Name;
    info.description = c.Description;
    // The enum's number is the level itself: Popup is passed as 4 and NoSound as 2, so renumbering
    // the enum changes what the system receives.
    info.importance = static_cast<int>(c.Style);
    info.canBypassDnd = c.HighPriority;
    info.canShowBadge = c.ShowsBadge;
    info.enableLights = c.ShowLights;
    info.enableVibration = c.Vibrates;
    // Without a pattern the field keeps whatever default NotificationChannelInfo gives it.
    if (c.VibrationPattern) info.vibrationPattern = *c.VibrationPattern;
    info.lockScreenVisibility = static_cast<int>(c.Privacy);
    NotificationsCenter::Instance().RegisterChannel(info);
}

std::shared_ptr<IGameNotification> AndroidNotificationsPlatform::CreateNotification() {
    auto n = std::make_shared<AndroidGameNotification>();
    // Starts on the default channel; the caller may replace the group before scheduling. If
    // DefaultChannelId was not set, the group is empty.
    n->Group(DefaultChannelId);
    return n;
}

void AndroidNotificationsPlatform::ScheduleNotification(const std::shared_ptr<IGameNotification>& notification) {
    if (!notification) throw Platform::ArgumentNullException("Value cannot be null. (Parameter 'gameNotification')");
    Platform::Sdk::NotificationRequest request;
    request.channelId = notification->Group();
    request.title = notification->Title();
    request.body = notification->Body();
    request.smallIcon = notification->SmallIcon();
    request.largeIcon = notification->LargeIcon();
    request.badgeNumber = notification->BadgeNumber();
    // A notification without a delivery time is requested for the present moment.
    request.fireTime = notification->DeliveryTime().value_or(Platform::DateTime::Now());
    request.data = notification->Data();
    auto& center = NotificationsCenter::Instance();
    // An id chosen by the caller is kept. Otherwise the one handed out by the center is stored in
    // the notification, so the caller can later cancel or dismiss it by that id.
    if (auto id = notification->Id()) {
        center.ScheduleWithId(*id, request);
    } else {
        notification->Id(center.Schedule(request));
    }
    // IGameNotification offers no way to set the flag, so another implementation is still
    // scheduled but its Scheduled value is left alone.
    if (auto* own = dynamic_cast<AndroidGameNotification*>(notification.get())) own->MarkScheduled();
}

void AndroidNotificationsPlatform::CancelNotification(int id) { NotificationsCenter::Instance().Cancel(id); }
void AndroidNotificationsPlatform::DismissNotification(int id) { NotificationsCenter::Instance().Dismiss(id); }
void AndroidNotificationsPlatform::CancelAllScheduledNotifications() { NotificationsCenter::Instance().CancelAll(); }
void AndroidNotificationsPlatform::DismissAllDisplayedNotifications() { NotificationsCenter::Instance().DismissAll(); }

}  // namespace Zelt::Framework::Services
