// Appends a step to the load funnel when its reporter is alive (tests may run states without it).
#pragma once

#include <string>

void AddLoadFunnelStep(const std::string& step);
