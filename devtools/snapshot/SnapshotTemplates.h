// The snapshot's window canvas "ZeltSnapshotCanvas" (writer chooser and error window, both
// hidden), built by code.
#pragma once

namespace Zelt::Dev::Snapshot {

struct SnapshotTemplates {
    static constexpr const char* WriterButtonPath = "ZeltSnapshotCanvas/WriterButton";
    static void Register();
};

}  // namespace Zelt::Dev::Snapshot
