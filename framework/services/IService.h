// The life-cycle contract of every long-lived facility reached through a ServiceLocator.
//
// Service interfaces that extend this contract (IMonoService) derive from it virtually, so a
// class that derives from AbstractService and such an interface holds one IService. Interfaces
// that do not extend it (IPersistenceService) are reached from the stored IService by cross-cast.
#pragma once

#include "framework/services/ServiceStatus.h"

namespace Zelt::Framework::Services {

class IService {
public:
    virtual ~IService() = default;

    // Begin initialising; the service may be ready before returning or later.
    virtual void OnInit() = 0;
    // Release what the service created; by convention the status becomes DESTROYED.
    virtual void OnDestroy() = 0;
    virtual ServiceStatus GetStatus() = 0;

protected:
    IService() = default;
    IService(const IService&) = default;
    IService& operator=(const IService&) = default;
};

}  // namespace Zelt::Framework::Services
