// Each review request runs as its own routine on the hub: request the flow, then launch it.
#pragma once

#include <memory>
#include <optional>

#include "framework/services/AbstractService.h"
#include "framework/services/review/IRateService.h"
#include "platform/engine/Routine.h"
#include "platform/sdk/ReviewManager.h"

namespace Zelt::Framework::Services::Mono {
class IMonoService;
}

namespace Zelt::Framework::Services {

class RateService : public AbstractService, public IRateService {
public:
    explicit RateService(Mono::IMonoService& monoService);

    void OnInit() override { Status = ServiceStatus::INITIALIZED; }
    void OnDestroy() override { Status = ServiceStatus::DESTROYED; }
    void RequestReview() override;

private:
    Platform::Routine RequestReviewRoutine();

    Mono::IMonoService& monoService;
    std::shared_ptr<Platform::Sdk::ReviewManager> reviewManager;
    std::optional<Platform::Sdk::ReviewInfo> reviewInfo;
};

}  // namespace Zelt::Framework::Services
