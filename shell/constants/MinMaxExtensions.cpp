/*
 * Passes the range's two ends straight to the engine's random generator.
 */
#include "shell/constants/MinMaxExtensions.h"

#include "platform/engine/Random.h"

float MinMaxExtensions::GetRandom(const MinMax& range) {
    return Platform::Random::Range(range.min, range.max);
}
