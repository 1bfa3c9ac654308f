/*
 * Appends each share to one function-local list and logs its subject and files.
 */
#include "platform/sdk/ShareSheet.h"

#include "platform/engine/Log.h"

namespace Platform::Sdk {
namespace {
std::vector<ShareSheet::Share>& All() {
    static std::vector<ShareSheet::Share> shares;
    return shares;
}
}  // namespace

void ShareSheet::Open(const ShareSheet::Share& share) {
    All().push_back(share);
    std::string files;
    // Joins the names with commas, so a.png and b.png give "a.png, b.png"; the share's text is not
    // logged.
    for (const auto& f : share.files) files += (files.empty() ? "" : ", ") + f;
    Log::Info("[ShareSheet] " + share.subject + " (" + files + ") (no share sheet on this platform)");
}

const std::vector<ShareSheet::Share>& ShareSheet::Shares() { return All(); }
void ShareSheet::Reset() { All().clear(); }

}  // namespace Platform::Sdk
