// The framework's own settings asset, resource "ZeltCoreSettings".
#pragma once

#include <string>

#include "framework/settings/ZeltSettingsObject.h"
#include "platform/core/Reflection.h"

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

    // Members by their JSON names, for the shared JSON reader.
    TESSERA_REFLECT_MEMBERS(CoreSettings, ::Platform::Reflection::MakeField("bundle_id", &TesseraSelf::bundleId),
                            ::Platform::Reflection::MakeField("ios_app_id", &TesseraSelf::iosAppId),
                            ::Platform::Reflection::MakeField("sha1", &TesseraSelf::sha1),
                            ::Platform::Reflection::MakeField("sha256", &TesseraSelf::sha256),
                            TESSERA_FIELD(buildNumber), TESSERA_FIELD(branch))

protected:
    void ReadFields(const Platform::Json::Json& object) override;

private:
    static CoreSettings* instance;
};

}  // namespace Zelt::Framework::Core
