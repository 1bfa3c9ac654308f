// The framework's own settings asset, resource "ZeltCoreSettings".
#pragma once

#include <string>

#include "framework/settings/ZeltSettingsObject.h"

namespace Zelt::Framework::Core {

class CoreSettings : public ZeltSettingsObject {
public:
    static constexpr const char* path = "ZeltCoreSettings";

    std::string bundleId;     // "bundle_id"
    std::string iosAppId;     // "ios_app_id"
    std::string sha1;         // "sha1"
    std::string sha256;       // "sha256"
    std::string buildNumber;  // "buildNumber"
    std::string branch;       // "branch"

    std::string VisibleName() const override { return "Core"; }
    int Priority() const override { return -1; }

    // The loaded asset, loaded on first use; null while the resource is missing, and every
    // access then tries again. The resources own it.
    static CoreSettings* Instance();
    // Loads without touching the cached instance; null when there is no such asset.
    static CoreSettings* Load();
    // Forgets the cached instance (done on every engine reset, when the resources drop it).
    static void ResetInstance();

protected:
    void ReadFields(const nlohmann::ordered_json& object) override;

private:
    static CoreSettings* instance;
};

}  // namespace Zelt::Framework::Core
