/*
 * Moves notifications through two lists, scheduled and displayed, held by a single shared
 * instance. Scheduling adds to the first, delivery moves an entry to the second and raises the
 * event, and cancelling or dismissing removes from one list only. Each of these operations passes
 * through one recording step that logs it and adds it to the call list.
 */
#include "platform/sdk/NotificationsCenter.h"

#include <algorithm>

#include "platform/engine/Log.h"

namespace Platform::Sdk {

NotificationsCenter& NotificationsCenter::Instance() {
    static NotificationsCenter center;
    return center;
}

void NotificationsCenter::Record(std::string what, int id, std::string detail) {
    // Id 0 means the call concerns no single notification and is left out of the line. The text is
    // built before the strings are moved away below.
    Log::Info("[Notifications] " + what + (id ? " " + std::to_string(id) : std::string()) +
              (detail.empty() ? std::string() : " " + detail));
    calls_.push_back({std::move(what), id, std::move(detail)});
}

void NotificationsCenter::RegisterChannel(const NotificationChannelInfo& channel) {
    auto it = std::find_if(channels_.begin(), channels_.end(), [&](auto& c) { return c.id == channel.id; });
    // A channel registered again under the same id is overwritten in its old position, so ids stay
    // unique.
    if (it != channels_.end()) *it = channel;
    else channels_.push_back(channel);
    Record("RegisterChannel", 0, channel.id);
}

int NotificationsCenter::Schedule(const NotificationRequest& request) {
    int id = nextId_++;
    scheduled_.push_back({id, request});
    Record("Schedule", id, request.channelId);
    return id;
}

void NotificationsCenter::ScheduleWithId(int id, const NotificationRequest& request) {
    std::erase_if(scheduled_, [id](auto& n) { return n.id == id; });
    scheduled_.push_back({id, request});
    // Keeps assigned ids clear of the caller's: from 1, scheduling under 7 makes the next assigned
    // id 8, and scheduling under 3 after that leaves it at 8.
    nextId_ = std::max(nextId_, id + 1);
    Record("Schedule", id, request.channelId);
}

void NotificationsCenter::Cancel(int id) {
    std::erase_if(scheduled_, [id](auto& n) { return n.id == id; });
    Record("Cancel", id, {});
}

void NotificationsCenter::Dismiss(int id) {
    std::erase_if(displayed_, [id](auto& n) { return n.id == id; });
    Record("Dismiss", id, {});
}

void NotificationsCenter::CancelAll() {
    scheduled_.clear();
    Record("CancelAll", 0, {});
}

void NotificationsCenter::DismissAll() {
    displayed_.clear();
    Record("DismissAll", 0, {});
}

bool NotificationsCenter::Deliver(int id) {
    auto it = std::find_if(scheduled_.begin(), scheduled_.end(), [id](auto& n) { return n.id == id; });
    if (it == scheduled_.end()) return false;
    // Copied because the erase invalidates the iterator. The event also gets this copy, so a
    // handler may dismiss the notification while it is being raised.
    PostedNotification shown = *it;
    scheduled_.erase(it);
    displayed_.push_back(shown);
    Record("Deliver", id, shown.request.channelId);
    Delivered.Invoke(shown);
    return true;
}

std::vector<std::string> NotificationsCenter::CallNames() const {
    std::vector<std::string> names;
    for (const auto& c : calls_) names.push_back(c.what);
    return names;
}

void NotificationsCenter::Reset() {
    channels_.clear();
    scheduled_.clear();
    displayed_.clear();
    calls_.clear();
    nextId_ = 1;
    Delivered.Clear();
}

}  // namespace Platform::Sdk
