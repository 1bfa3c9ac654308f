// The game's own analytics adapter: starts the online-services core and ignores events.
#pragma once

#include "framework/services/analytics/IAnalyticsService.h"
#include "platform/core/Event.h"

namespace Zelt::Framework::Services::Mono {
class IMonoService;
}

class ServicesCoreAnalyticsAdapter : public Zelt::Framework::Services::Analytics::IAnalyticsAdapter {
public:
    // The hub runs the start routine; it must outlive the adapter's routine.
    explicit ServicesCoreAnalyticsAdapter(Zelt::Framework::Services::Mono::IMonoService* monoService);

    // Starts the core in the background and returns at once; OnInitialized follows when it is up.
    void Initialize(Zelt::Framework::Services::Analytics::IAnalyticsService* analyticsService) override;
    void TrackCustomEvent(const std::string&, const Zelt::Framework::Services::Analytics::EventData&,
                          const Zelt::Framework::Services::Analytics::Payload&,
                          const Zelt::Framework::Services::Analytics::Payload&) override {}
    void TrackMMPEvent(const std::string&) override {}

    static Platform::Event<>& OnInitialized();

private:
    Zelt::Framework::Services::Mono::IMonoService* monoService_;
};
