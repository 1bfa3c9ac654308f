// Stand-in for the phone's local-notification service: channels, scheduled and shown
// notifications of this application. The desktop shows nothing; every call is recorded and
// written to the engine log, and tests (or tools) deliver a scheduled notification by hand.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Event.h"

namespace Platform::Sdk {

struct NotificationChannelInfo {
    std::string id;
    std::string name;
    std::string description;
    int importance = 4;
    bool canBypassDnd = false;
    bool canShowBadge = true;
    bool enableLights = false;
    bool enableVibration = true;
    std::vector<int> vibrationPattern;  // empty: the system's pattern
    int lockScreenVisibility = 1;
};

struct NotificationRequest {
    std::string channelId;
    std::string title;
    std::string body;
    std::string smallIcon;
    std::string largeIcon;
    std::optional<int> badgeNumber;
    DateTime fireTime;
    std::string data;
};

struct PostedNotification {
    int id = 0;
    NotificationRequest request;
};

class NotificationsCenter {
public:
    struct Call {
        std::string what;  // "RegisterChannel", "Schedule", "Cancel", "Dismiss", "CancelAll", "DismissAll", "Deliver"
        int id = 0;
        std::string detail;  // channel id of a channel or of a notification
    };

    static NotificationsCenter& Instance();

    void RegisterChannel(const NotificationChannelInfo& channel);
    // The id the system assigns.
    int Schedule(const NotificationRequest& request);
    // Under the caller's id; replaces a scheduled one with the same id.
    void ScheduleWithId(int id, const NotificationRequest& request);
    void Cancel(int id);
    void Dismiss(int id);
    void CancelAll();
    void DismissAll();

    // The system delivers a scheduled notification now: it becomes shown and Delivered is
    // raised. False when no notification with that id is scheduled.
    bool Deliver(int id);
    Event<const PostedNotification&> Delivered;

    const std::vector<NotificationChannelInfo>& Channels() const { return channels_; }
    const std::vector<PostedNotification>& Scheduled() const { return scheduled_; }
    const std::vector<PostedNotification>& Displayed() const { return displayed_; }
    const std::vector<Call>& Calls() const { return calls_; }
    std::vector<std::string> CallNames() const;
    // Forgets everything (tests).
    void Reset();

private:
    void Record(std::string what, int id, std::string detail);
    std::vector<NotificationChannelInfo> channels_;
    std::vector<PostedNotification> scheduled_;
    std::vector<PostedNotification> displayed_;
    std::vector<Call> calls_;
    int nextId_ = 1;
};

}  // namespace Platform::Sdk
