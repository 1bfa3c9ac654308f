/*
 * Guards the notification platform behind a one-time initialization and forwards the game's
 * requests to it. Initialize builds the platform, registers the channels and subscribes to
 * deliveries; from then on calls pass through until OnDestroy releases the platform. Operations
 * check the Initialized flag first and the platform pointer second, so a call before Initialize
 * throws, whereas one after OnDestroy does nothing or returns null.
 */
#include "framework/services/notifications/GameNotificationsManager.h"

#include <limits>

#include "framework/services/notifications/AndroidNotificationsPlatform.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"

namespace Zelt::Framework::Services {

void GameNotificationsManager::RequireInitialized() const {
    if (!Initialized) throw Platform::InvalidOperationException("Must call Initialize() first.");
}

void GameNotificationsManager::Initialize(const std::vector<GameNotificationChannel>& channels) {
    if (Initialized) throw Platform::InvalidOperationException("NotificationsManager already initialized.");
    Initialized = true;
    auto platform = std::make_unique<AndroidNotificationsPlatform>();
    for (std::size_t i = 0; i < channels.size(); ++i) {
        // The first channel becomes the default, so the order of the list matters: with default,
        // news, reminder it is "default". DefaultChannelId belongs to the concrete class, which is
        // why it is set before the pointer moves into the interface member.
        if (i == 0) platform->DefaultChannelId = channels[i].Id;
        platform->RegisterChannel(channels[i]);
    }
    Platform = std::move(platform);
    // The key is needed by OnDestroy, as the handler holds this.
    receivedKey_ = Platform->NotificationReceived.Add(
        [this](std::shared_ptr<IGameNotification> n) { OnNotificationReceived(std::move(n)); });
    OnForegrounding();
}

std::shared_ptr<IGameNotification> GameNotificationsManager::CreateNotification() {
    RequireInitialized();
    return Platform ? Platform->CreateNotification() : nullptr;
}

void GameNotificationsManager::ScheduleNotification(const std::shared_ptr<IGameNotification>& notification) {
    RequireInitialized();
    // A null notification is ignored here, although the platform's own method throws for one.
    if (!notification || !Platform) return;
    Platform->ScheduleNotification(notification);
    // Checked after the platform call because that call may write the id back. The time text is
    // hashed only when the id is still empty.
    if (!notification->Id()) {
        auto text = Platform::DateTime::Now().ToString("yyMMddHHmmssffffff");
        notification->Id(FallbackId(text));
    }
}

void GameNotificationsManager::CancelNotification(int id) {
    RequireInitialized();
    if (Platform) Platform->CancelNotification(id);
}

void GameNotificationsManager::CancelAllNotifications() {
    RequireInitialized();
    if (Platform) Platform->CancelAllScheduledNotifications();
}

void GameNotificationsManager::DismissNotification(int id) {
    RequireInitialized();
    if (Platform) Platform->DismissNotification(id);
}

void GameNotificationsManager::DismissAllNotifications() {
    RequireInitialized();
    if (Platform) Platform->DismissAllDisplayedNotifications();
}

std::shared_ptr<IGameNotification> GameNotificationsManager::GetLastNotification() {
    RequireInitialized();
    return Platform ? Platform->GetLastNotification() : nullptr;
}

void GameNotificationsManager::OnNotificationReceived(std::shared_ptr<IGameNotification>) {}

void GameNotificationsManager::OnForegrounding() {
    if (Platform) Platform->OnForeground();
}

void GameNotificationsManager::OnApplicationFocus(bool focused) {
    // Focus changes can arrive before Initialize, since the component exists earlier, so they are
    // ignored rather than answered with an exception.
    if (!Initialized || !Platform) return;
    if (focused) OnForegrounding();
    else Platform->OnBackground();
}

void GameNotificationsManager::OnDestroy() {
    if (!Platform) return;
    // The handler is removed while the platform, which owns the event, still exists. Initialized
    // stays true afterwards.
    Platform->NotificationReceived.Remove(receivedKey_);
    Platform.reset();
}

std::int32_t GameNotificationsManager::HashText(std::string_view text) {
    // Two interleaved djb2-style sums over the text's code units (the time texts are ASCII).
    std::uint32_t h1 = 5381, h2 = 5381;
    // Characters at even positions feed h1 and those at odd positions h2; an odd length ends after
    // h1.
    for (std::size_t i = 0; i < text.size(); i += 2) {
        h1 = (h1 * 33u) ^ static_cast<unsigned char>(text[i]);
        if (i + 1 >= text.size()) break;
        h2 = (h2 * 33u) ^ static_cast<unsigned char>(text[i + 1]);
    }
    // Unsigned arithmetic wraps modulo 2^32, so overflow is well defined. For the text "1", h1 is
    // 5381 * 33 ^ 49 = 177556 and h2 stays 5381, which gives 372029325.
    return static_cast<std::int32_t>(h1 + h2 * 1566083941u);
}

std::int32_t GameNotificationsManager::FallbackId(std::string_view timeText) {
    std::int32_t h = HashText(timeText);
    // The most negative value has no positive counterpart and stays as it is.
    return h == std::numeric_limits<std::int32_t>::min() ? h : (h < 0 ? -h : h);
}

}  // namespace Zelt::Framework::Services
