/*
 * Gives a status as the text of its enumerator's name, or "UNKNOWN" for a value outside the
 * enumeration.
 */
#include "framework/services/ServiceStatus.h"

namespace Zelt::Framework::Services {

const char* ToString(ServiceStatus status) {
    switch (status) {
        case ServiceStatus::INITIALIZING: return "INITIALIZING";
        case ServiceStatus::INITIALIZED: return "INITIALIZED";
        case ServiceStatus::DESTROYED: return "DESTROYED";
    }
    return "UNKNOWN";
}

}  // namespace Zelt::Framework::Services
