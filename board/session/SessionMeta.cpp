/*
 * Keeps the session's score and stats together on one Meta entity, which is found or created each
 * time a value is read or written.
 */
#include "board/session/SessionMeta.h"

#include <memory>

#include "world/contexts/Contexts.h"

namespace {
MetaEntity& ScoreEntity() {
    auto& meta = *Contexts::sharedInstance().meta;
    if (MetaEntity* holder = meta.scoreEntity()) return *holder;
    if (MetaEntity* holder = meta.statsEntity()) {
        // Stats came first: the score joins them here at 0, so both stay on one entity.
        holder->AddScore(0);
        return *holder;
    }
    return *meta.SetScore(0);
}
}  // namespace

std::int32_t SessionMeta::Score() { return ScoreEntity().score()->value; }

void SessionMeta::SetScore(std::int32_t value) { ScoreEntity().ReplaceScore(value); }

StatsData& SessionMeta::Stats() {
    MetaEntity& holder = ScoreEntity();
    if (!holder.hasStats() || !holder.stats()->data) holder.ReplaceStats(std::make_shared<StatsData>());
    return *holder.stats()->data;
}
