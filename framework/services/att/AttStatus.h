// Whether the player allows tracking across apps.
#pragma once

#include <cstdint>

namespace Zelt::Framework::Services::Att {

enum class AttStatus : std::int32_t {
    NOT_DETERMINED = 0,
    RESTRICTED = 1,
    DENIED = 2,
    AUTHORIZED = 3,
};

const char* ToString(AttStatus status);

}  // namespace Zelt::Framework::Services::Att
