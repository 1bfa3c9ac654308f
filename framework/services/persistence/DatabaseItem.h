// One row of the key/data store, in memory and in the table "DatabaseItem".
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/DateTime.h"

namespace Zelt::Framework::Services {

struct DatabaseItem {
    std::string Key;
    std::optional<std::string> Data;  // JSON text; absent for a NULL column
    Platform::DateTime Date;          // local clock time of the last Set
    std::int32_t Version = 0;         // 1 after the first Set, +1 for every further one
};

}  // namespace Zelt::Framework::Services
