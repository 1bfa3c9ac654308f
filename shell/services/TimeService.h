/*
 * Gives game code its clock through an interface. It holds no state beyond the service status, so
 * its start and end only set that status.
 */
#pragma once

#include "framework/services/AbstractService.h"
#include "shell/services/ITimeService.h"

class TimeService : public Zelt::Framework::Services::AbstractService, public ITimeService {
public:
    void OnInit() override { Status = Zelt::Framework::Services::ServiceStatus::INITIALIZED; }
    void OnDestroy() override { Status = Zelt::Framework::Services::ServiceStatus::DESTROYED; }

    Platform::DateTime Now() override;
    float DeltaTime() override;
};
