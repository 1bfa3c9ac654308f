/*
 * Fills a share request with the single file path, a subject made from the product name and the
 * current UTC time as its text, then opens it.
 */
#include "devtools/snapshot/ShareSheetSnapshotWriter.h"

#include "platform/core/DateTime.h"
#include "platform/engine/Application.h"
#include "platform/sdk/ShareSheet.h"

namespace Zelt::Dev::Snapshot {

void ShareSheetSnapshotWriter::Write(const std::string& filePath) {
    Platform::Sdk::ShareSheet::Share share;
    share.files = {filePath};
    share.subject = Platform::Application::productName() + "-Snapshot";
    share.text = Platform::DateTime::UtcNow().ToString();
    Platform::Sdk::ShareSheet::Open(share);
}

}  // namespace Zelt::Dev::Snapshot
