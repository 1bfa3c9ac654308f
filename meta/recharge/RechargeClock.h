// The game clock of the recharge systems: the time service's scaled frame time, or the engine's
// when the game services are not there.
#pragma once

class ITimeService;
class ConfigEntity;
class MetaEntity;

namespace RechargeClock {
float DeltaTime(ITimeService* time);
}

namespace RechargeLimits {
// max + the extra limit while flagged + the unique extra energy recharge the entity carries.
float EffectiveMaximum(const MetaEntity& entity, const ConfigEntity& config);
}
