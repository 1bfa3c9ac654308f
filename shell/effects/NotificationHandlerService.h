// Local reminder notifications from the configuration: scheduled whenever the application is
// paused or quits, cleared whenever it starts or resumes.
#pragma once

#include <memory>

#include "framework/services/AbstractService.h"

class Contexts;

namespace Zelt::Framework::Services {
class INotification;
namespace Mono { class IMonoService; }
}  // namespace Zelt::Framework::Services

class NotificationHandlerService : public Zelt::Framework::Services::AbstractService {
public:
    // Reminders due this soon after scheduling are not worth sending.
    static constexpr float MinDurationSeconds = 60.f;

    // The notification service and the hub must outlive the service; a null root reads the
    // process-wide entity world.
    NotificationHandlerService(Zelt::Framework::Services::INotification* notificationService,
                               Zelt::Framework::Services::Mono::IMonoService* monoService,
                               Contexts* contexts = nullptr);

    // Adds the pause and quit listeners, then clears every scheduled and shown notification.
    void OnInit() override;
    // Removes the listeners.
    void OnDestroy() override;

    // Schedules one notification per configured entry longer than a minute, as at a pause.
    void SetNotifications();

private:
    void OnPause(bool paused);
    void OnApplicationQuit();
    void ClearAll();
    Contexts& World() const;

    Zelt::Framework::Services::INotification* notificationService;
    Zelt::Framework::Services::Mono::IMonoService* monoService;
    Contexts* contexts;
};
