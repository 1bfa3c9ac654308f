// Named queues of presentation steps, ticked by the frame loop's last system (least form: no
// step is ever queued yet, so a tick finds no work).
#pragma once

#include "framework/services/AbstractService.h"

class ActionQueueService : public Zelt::Framework::Services::AbstractService {
public:
    void OnInit() override { Status = Zelt::Framework::Services::ServiceStatus::INITIALIZED; }
    void OnDestroy() override { Status = Zelt::Framework::Services::ServiceStatus::DESTROYED; }

    void Tick() {}
};
