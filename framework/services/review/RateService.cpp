#include "framework/services/review/RateService.h"

#include "framework/services/IMonoService.h"

namespace Zelt::Framework::Services {

RateService::RateService(Mono::IMonoService& hub) : monoService(hub) {}

void RateService::RequestReview() { monoService.AttachCoroutine(RequestReviewRoutine()); }

Platform::Routine RateService::RequestReviewRoutine() {
    // Each routine keeps its own manager and operations, so overlapping requests stay independent.
    auto manager = std::make_shared<Platform::Sdk::ReviewManager>();
    reviewManager = manager;
    auto request = manager->RequestReviewFlow();
    co_await Platform::Wait::UntilDone(request);
    if (request->Error() != 0) co_return;  // the store said no: nothing shown, nothing logged
    auto info = request->Result();
    reviewInfo = info;
    if (!info) co_return;
    auto launch = manager->LaunchReviewFlow(*info);
    co_await Platform::Wait::UntilDone(launch);
    reviewInfo.reset();
}

}  // namespace Zelt::Framework::Services
