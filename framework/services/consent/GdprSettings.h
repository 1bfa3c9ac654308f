// The consent settings asset, resource "ZeltGdprSettings": the consent menu's template and the
// web addresses its links open.
#pragma once

#include <string>

#include "framework/settings/ZeltSettingsObject.h"
#include "platform/core/Reflection.h"

namespace Zelt::Framework::Services::Consent {

class GdprSettings : public Core::ZeltSettingsObject {
public:
    static constexpr const char* path = "ZeltGdprSettings";

    std::string menuTemplate = "Prefabs/UI/GdprMenu";  // resource path of a template that carries a GdprMenu
    std::string privacyLink;
    std::string termsOfServiceLink;

    std::string VisibleName() const override { return "Gdpr"; }

    static GdprSettings* Instance();  // null (and retried) while the asset is missing
    static GdprSettings* Load();
    static void ResetInstance();

    TESSERA_REFLECT_MEMBERS(GdprSettings, TESSERA_FIELD(menuTemplate), TESSERA_FIELD(privacyLink),
                            TESSERA_FIELD(termsOfServiceLink))

protected:
    void ReadFields(const Platform::Json::Json& object) override;

private:
    static GdprSettings* instance;
};

}  // namespace Zelt::Framework::Services::Consent
