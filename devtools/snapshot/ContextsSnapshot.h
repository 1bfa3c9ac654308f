// "Contexts.txt": every entity of the Game, Meta, Input and Quest contexts as its component map.
#pragma once

#include "devtools/snapshot/ISnapshot.h"

namespace Zelt::Dev::Snapshot {

class ContextsSnapshot : public ISnapshot {
public:
    std::string FileName() const override { return "Contexts.txt"; }
    Platform::Task<std::vector<std::uint8_t>> Take() override;
};

}  // namespace Zelt::Dev::Snapshot
