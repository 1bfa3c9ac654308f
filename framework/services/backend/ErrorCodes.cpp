/*
 * Reads the secret from the environment at each call; an unset variable gives an empty string.
 */
#include "framework/services/backend/ErrorCodes.h"

#include <cstdlib>

namespace Zelt::Framework::Services::ZeltBackendBase::Constants {

std::string Defaults::DefaultSecretKey() {
    const char* v = std::getenv("TESSERA_BACKEND_SECRET");
    return v ? v : "";
}

}  // namespace Zelt::Framework::Services::ZeltBackendBase::Constants
