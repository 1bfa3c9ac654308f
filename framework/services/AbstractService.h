// Base of every service: holds the status that the derived class sets itself.
#pragma once

#include "framework/services/IService.h"
#include "framework/services/ServiceStatus.h"

namespace Zelt::Framework::Services {

class AbstractService : public virtual IService {
public:
    // The base never changes it; each service moves itself to INITIALIZED and DESTROYED.
    ServiceStatus Status = ServiceStatus::INITIALIZING;

    ServiceStatus GetStatus() override { return Status; }
    void OnInit() override = 0;
    void OnDestroy() override = 0;

protected:
    AbstractService() = default;
};

}  // namespace Zelt::Framework::Services
