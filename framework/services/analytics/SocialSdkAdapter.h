// Starts the social SDK and sets its advertiser-tracking flag; sends no events.
#pragma once

#include "framework/services/IMonoService.h"
#include "framework/services/analytics/IAnalyticsService.h"
#include "framework/services/att/IAttService.h"

namespace Zelt::Framework::Services::Analytics {

class SocialSdkAdapter : public IAnalyticsAdapter {
public:
    SocialSdkAdapter(Mono::IMonoService& monoService, Att::IAttService& attService);

    void Initialize(IAnalyticsService* analyticsService) override;
    void TrackCustomEvent(const std::string&, const EventData&, const Payload&, const Payload&) override {}
    void TrackMMPEvent(const std::string&) override {}

private:
    Mono::IMonoService& monoService;
    Att::IAttService& attService;
    IAnalyticsService* analyticsService = nullptr;
};

}  // namespace Zelt::Framework::Services::Analytics
