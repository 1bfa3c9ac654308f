// The game services the meta-game systems report to, or null while the game services are not
// running (tools and tests that drive the systems on their own): then nothing is sent or played.
#pragma once

class AnalyticsHandlerService;
class EffectHandlerService;

struct MetaServices {
    static AnalyticsHandlerService* Analytics();
    // Null also when the running services have no analytics handler (asking for it threw).
    static AnalyticsHandlerService* AnalyticsIfAny();
    static EffectHandlerService* Effects();
};
