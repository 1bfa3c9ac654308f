// Hands the snapshot file to the platform's share sheet.
#pragma once

#include "devtools/snapshot/ISnapshot.h"

namespace Zelt::Dev::Snapshot {

class ShareSheetSnapshotWriter : public ISnapshotWriter {
public:
    std::string Name() const override { return "Open Native Share Popup"; }
    void Write(const std::string& filePath) override;
};

}  // namespace Zelt::Dev::Snapshot
