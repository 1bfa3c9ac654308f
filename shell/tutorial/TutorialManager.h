// Starts tutorial flows once start-up has completed (least form: ready, starts nothing).
#pragma once

#include "framework/services/AbstractService.h"

class TutorialManager : public Zelt::Framework::Services::AbstractService {
public:
    void OnInit() override { Status = Zelt::Framework::Services::ServiceStatus::INITIALIZED; }
    void OnDestroy() override { Status = Zelt::Framework::Services::ServiceStatus::DESTROYED; }
};
