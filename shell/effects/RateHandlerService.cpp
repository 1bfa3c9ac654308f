/*
 * Gates the review request on the player's stats record. OnInit must run first, since it fetches
 * the context that holds the record; until then the gate stays closed.
 */
#include "shell/effects/RateHandlerService.h"

#include "framework/logging/Dbg.h"
#include "framework/services/review/IRateService.h"
#include "shell/services/GameServices.h"
#include "world/contexts/Contexts.h"
#include "world/meta/StatsData.h"

namespace S = Zelt::Framework::Services;
using Zelt::Framework::Utils::Dbg;

RateHandlerService::RateHandlerService(S::IRateService* rateService, Contexts* contexts)
    : rateService(rateService), contexts(contexts) {}

void RateHandlerService::OnInit() {
    Contexts& world = contexts ? *contexts : Contexts::sharedInstance();
    metaContext = world.meta.get();
    configContext = world.config.get();
    Status = S::ServiceStatus::INITIALIZED;
}

void RateHandlerService::OnDestroy() { Status = S::ServiceStatus::DESTROYED; }

// Each missing link (context, stats component, data pointer) gives false instead of a null access.
// The limit is exclusive: a gameIndex of 15 is refused, 16 passes.
bool RateHandlerService::CanTriggerRate() {
    if (!metaContext || !metaContext->hasStats()) return false;
    const auto& stats = metaContext->stats()->data;
    return stats && !stats->isRateTriggered && stats->gameIndex > MinGameIndex;
}

void RateHandlerService::TriggerRate() {
    if (!CanTriggerRate()) return;
    Dbg::Log("Show Native Rate Popup");
    rateService->RequestReview();
    // Set whatever the player does with the popup, so later calls stop at CanTriggerRate.
    metaContext->stats()->data->isRateTriggered = true;
}

RateHandlerService* GameServices::RateHandler() { return GetService<RateHandlerService>(); }
