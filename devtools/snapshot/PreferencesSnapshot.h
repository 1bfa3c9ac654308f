// "Database.txt": the chosen preferences entries, each as its key, its text and an empty line.
#pragma once

#include <vector>

#include "devtools/snapshot/ISnapshot.h"

namespace Zelt::Dev::Snapshot {

class PreferencesSnapshot : public ISnapshot {
public:
    explicit PreferencesSnapshot(std::vector<std::string> keys) : keys_(std::move(keys)) {}
    std::string FileName() const override { return "Database.txt"; }
    Platform::Task<std::vector<std::uint8_t>> Take() override;

private:
    std::vector<std::string> keys_;
};

}  // namespace Zelt::Dev::Snapshot
