// "App.txt": the application's version.
#pragma once

#include "devtools/snapshot/ISnapshot.h"

namespace Zelt::Dev::Snapshot {

// Holds no state, so one instance can be taken repeatedly and reads the version afresh each time.
class AppSnapshot : public ISnapshot {
public:
    std::string FileName() const override { return "App.txt"; }
    Platform::Task<std::vector<std::uint8_t>> Take() override;
};

}  // namespace Zelt::Dev::Snapshot
