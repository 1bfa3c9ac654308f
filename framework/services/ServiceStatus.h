// Life-cycle status every service reports to the locator.
#pragma once

#include <cstdint>

namespace Zelt::Framework::Services {

enum class ServiceStatus : std::int32_t {
    INITIALIZING = 0,  // created, not ready yet
    INITIALIZED = 1,   // ready: the locator goes on to the next service
    DESTROYED = 2,     // released by OnDestroy
};

const char* ToString(ServiceStatus status);

}  // namespace Zelt::Framework::Services
