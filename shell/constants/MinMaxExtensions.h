// The random draw of a MinMax range (the record itself lives with the components that hold it).
#pragma once

#include "world/game/MinMax.h"

struct MinMaxExtensions {
    // Uniform between min and max, both ends included, from the engine's random generator.
    static float GetRandom(const MinMax& range);
};
