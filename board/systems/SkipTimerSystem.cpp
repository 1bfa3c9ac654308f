/*
 * Looks up the timer named by an added SkipTimer in the entity's running map and, if the balance
 * covers its price, pays and moves its elapsed time up to the full duration. A request that is
 * turned down changes neither the balance nor the timer. The timer stays in the running map here;
 * expiring it is left to the code that advances timers.
 */
#include "board/systems/SkipTimerSystem.h"

#include <cmath>

#include "board/timers/TimerExtensions.h"
#include "framework/logging/Dbg.h"
#include "meta/currency/CurrencyExtensions.h"
#include "world/contexts/Contexts.h"
#include "world/game/GameMatcher.h"

using Zelt::Framework::Utils::Dbg;

SkipTimerSystem::SkipTimerSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::SkipTimer().Added()), meta_(*contexts.meta) {}

bool SkipTimerSystem::Filter(GameEntity& entity) {
    return entity.hasSkipTimer() && TimerExtensions::HasTimer(entity, entity.skipTimer()->timerId);
}

void SkipTimerSystem::Execute(std::vector<GameEntity*>& entities) {
    for (GameEntity* entity : entities) {
        // Both components are tested again at the point of use, since the lines below dereference
        // them.
        if (!entity->hasSkipTimer() || !entity->hasTimer()) continue;
        const std::string& id = entity->skipTimer()->timerId;
        auto* found = entity->timer()->activeTimers->Find(id);
        // An unknown id gives a null pointer, while a known id could still hold an empty record
        // pointer; both are passed over before the double dereference.
        if (found == nullptr || !*found) continue;
        TimerData& record = **found;
        // A timer without a price cannot be bought off.
        if (!record.skipData) {
            Dbg::LogWarning("Timer " + id + " of " + entity->ToString() + " has no skip price");
            continue;
        }
        const TimerSkipData& skip = *record.skipData;
        // The ledger refuses such a price; during unlimited use it would be "affordable" and free.
        if (!std::isfinite(skip.currencyAmount)) {
            Dbg::LogError("Timer " + id + " of " + entity->ToString() + " has a skip price that is not a finite number");
            continue;
        }
        if (!CurrencyExtensions::CanAfford(meta_, skip.currencyId, skip.currencyAmount)) continue;
        CurrencyExtensions::SpendCurrency(meta_, skip.currencyId, skip.currencyAmount);
        // Reaching the duration is not yet the end, because expiry needs current > duration: a
        // timer of 30 set to 30 runs out at the next positive delta.
        record.current = record.duration;
    }
}
