// The Meta records a session reads and writes: the score and the stats, kept on the score entity.
#pragma once

#include <cstdint>

struct StatsData;

struct SessionMeta {
    static std::int32_t Score();
    // Replaces (never changes in place) so the score listeners hear it.
    static void SetScore(std::int32_t value);
    // The stats of the score entity; a default record is added when it has none.
    static StatsData& Stats();
};
