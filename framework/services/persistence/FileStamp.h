// The UTC time stamp in the names of files kept aside, e.g. "20261227-190512": sorts by time.
#pragma once

#include <ctime>
#include <string>

namespace Zelt::Framework::Services {

inline std::string UtcFileStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    return stamp;
}

}  // namespace Zelt::Framework::Services
