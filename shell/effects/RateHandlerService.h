// Asks once per player for the platform's in-app review, after the sixteenth game.
#pragma once

#include "framework/services/AbstractService.h"

class Contexts;
class MetaContext;
class ConfigContext;

namespace Zelt::Framework::Services {
class IRateService;
}

class RateHandlerService : public Zelt::Framework::Services::AbstractService {
public:
    // Games the player must have started before the review is asked for.
    static constexpr int MinGameIndex = 15;

    // The review service must outlive the service; a null root reads the process-wide world.
    explicit RateHandlerService(Zelt::Framework::Services::IRateService* rateService, Contexts* contexts = nullptr);

    // Takes the Meta and Config contexts.
    void OnInit() override;
    void OnDestroy() override;

    // Not yet asked, and the player's game index is above 15; false while there are no stats.
    bool CanTriggerRate();
    // Asks for the review and marks the stats record when CanTriggerRate.
    void TriggerRate();

private:
    Zelt::Framework::Services::IRateService* rateService;
    Contexts* contexts;
    MetaContext* metaContext = nullptr;
    ConfigContext* configContext = nullptr;
};
