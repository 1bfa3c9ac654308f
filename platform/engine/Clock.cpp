/*
 * Measures real seconds on a monotonic clock, counted from the first call of Now.
 */
#include "platform/engine/Clock.h"

#include <chrono>

namespace Platform {

double SteadyClock::Now() const {
    using namespace std::chrono;
    static const auto origin = steady_clock::now();
    return duration<double>(steady_clock::now() - origin).count();
}

}  // namespace Platform
