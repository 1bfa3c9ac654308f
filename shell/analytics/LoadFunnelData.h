// One start-up step of the load funnel, taken when the step was added.
#pragma once

#include <string>

struct LoadFunnelData {
    std::string step;
    float duration = 0.0f;  // real seconds since the application started
    int frame = 0;
};
