#include "framework/settings/CoreSettings.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"

namespace Zelt::Framework::Core {

CoreSettings* CoreSettings::instance = nullptr;

namespace {

// The resources own the asset and drop it on an engine reset; forget it then.
void ForgetOnEngineReset() {
    static bool subscribed = false;
    if (subscribed) return;
    subscribed = true;
    Platform::Engine::resetting().Add([] { CoreSettings::ResetInstance(); });
}

}  // namespace

CoreSettings* CoreSettings::Instance() {
    if (!instance) instance = Load();
    return instance;
}

CoreSettings* CoreSettings::Load() {
    ForgetOnEngineReset();
    return Platform::Resources::Load<CoreSettings>(path);
}

void CoreSettings::ResetInstance() { instance = nullptr; }

void CoreSettings::ReadFields(const nlohmann::ordered_json& object) {
    // Into locals first, so a bad member leaves the asset unchanged.
    std::string newBundleId = bundleId, newIosAppId = iosAppId, newSha1 = sha1, newSha256 = sha256,
                newBuildNumber = buildNumber, newBranch = branch;
    ReadText(object, "bundle_id", newBundleId);
    ReadText(object, "ios_app_id", newIosAppId);
    ReadText(object, "sha1", newSha1);
    ReadText(object, "sha256", newSha256);
    ReadText(object, "buildNumber", newBuildNumber);
    ReadText(object, "branch", newBranch);
    bundleId = std::move(newBundleId);
    iosAppId = std::move(newIosAppId);
    sha1 = std::move(newSha1);
    sha256 = std::move(newSha256);
    buildNumber = std::move(newBuildNumber);
    branch = std::move(newBranch);
}

}  // namespace Zelt::Framework::Core
