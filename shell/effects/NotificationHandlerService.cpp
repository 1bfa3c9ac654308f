/*
 * Keeps reminders pending while the player is away. The hub's pause and quit callbacks drive it:
 * both first wipe what is scheduled or shown, and a pause or quit then schedules a fresh set from
 * the notification entries in the Config context. SetNotifications clears nothing itself, so the
 * wipe before it is what keeps repeated pauses from piling up duplicates.
 */
#include "shell/effects/NotificationHandlerService.h"

#include <string>

#include "framework/logging/Dbg.h"
#include "framework/random/RandomUtils.h"
#include "framework/services/IMonoService.h"
#include "framework/services/notifications/INotification.h"
#include "platform/core/DateTime.h"
#include "world/config/ConfigMatcher.h"
#include "world/contexts/Contexts.h"

namespace S = Zelt::Framework::Services;
using Zelt::Framework::Utils::Dbg;
using Zelt::Framework::Utils::RandomUtils;

NotificationHandlerService::NotificationHandlerService(S::INotification* notificationService,
                                                       S::Mono::IMonoService* monoService, Contexts* contexts)
    : notificationService(notificationService), monoService(monoService), contexts(contexts) {}

void NotificationHandlerService::OnInit() {
    monoService->AddPauseListener(S::Mono::BoolListener::Bind<&NotificationHandlerService::OnPause>(this));
    monoService->AddApplicationQuitListener(
        S::Mono::Listener::Bind<&NotificationHandlerService::OnApplicationQuit>(this));
    ClearAll();
    Status = S::ServiceStatus::INITIALIZED;
}

// The hub outlives the game services; it must not call a destroyed one.
void NotificationHandlerService::OnDestroy() {
    monoService->RemovePauseListener(S::Mono::BoolListener::Bind<&NotificationHandlerService::OnPause>(this));
    monoService->RemoveApplicationQuitListener(
        S::Mono::Listener::Bind<&NotificationHandlerService::OnApplicationQuit>(this));
    Status = S::ServiceStatus::DESTROYED;
}

// Resolved at each call rather than stored, so with a null root the shared world is fetched at the
// moment of scheduling.
Contexts& NotificationHandlerService::World() const { return contexts ? *contexts : Contexts::sharedInstance(); }

void NotificationHandlerService::ClearAll() {
    notificationService->CancelAllNotifications();
    notificationService->DismissAllNotifications();
}

// The wipe runs in both directions: on resume it takes away reminders that no longer apply, and on
// pause it clears the way for the new set. A pause followed by a quit therefore leaves one set,
// not two.
void NotificationHandlerService::OnPause(bool paused) {
    ClearAll();
    if (paused) SetNotifications();
}

void NotificationHandlerService::OnApplicationQuit() {
    ClearAll();
    SetNotifications();
}

void NotificationHandlerService::SetNotifications() {
    auto& group = World().config->GetGroup(ConfigMatcher::NotificationConfig());
    for (ConfigEntity* entity : group.GetEntities<ConfigEntity>()) {
        const NotificationConfigComponent* config = entity->notificationConfig();
        // An entry without titles would fail the pick inside the pause callback and stop every
        // entry after it; skip it and say which one it is.
        if (!config->titles || config->titles->empty()) {
            const std::string id = entity->hasUniqueId() ? entity->uniqueId()->id : std::string("(no id)");
            Dbg::LogWarning("Notification config '" + id + "' has no titles; nothing scheduled for it.");
            continue;
        }
        // Drawn again at every scheduling, so one entry can show a different title after each
        // pause.
        const std::string& title = RandomUtils::Element(*config->titles);
        // The limit itself is excluded: a duration of 60 schedules nothing, while 61 gives a
        // reminder due 61 seconds from now.
        if (config->duration <= MinDurationSeconds) continue;
        notificationService->SendNotification(title, config->body,
                                              Platform::DateTime::Now().AddSeconds(config->duration), std::nullopt,
                                              false, {}, "icon_0", "icon_1");
    }
}
