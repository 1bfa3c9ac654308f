// One colour theme: colour keys to colours, authored as a list and looked up through a map.
#pragma once

#include <map>
#include <string>

#include "framework/settings/ZeltSettingsObject.h"
#include "platform/core/Math.h"
#include "shell/themes/SerializableDictionary.h"

class ThemeSO : public Zelt::Framework::Core::ZeltSettingsObject {
public:
    SerializableDictionary<std::string, Platform::Color> themeColors;

    std::string VisibleName() const override { return "Theme"; }

    // Builds the look-up map from the list, in list order; a key given twice throws
    // DuplicateKeyException naming it. Building again starts from an empty map.
    void Initialize();
    // White for an unknown key (or before Initialize).
    Platform::Color GetColor(const std::string& key) const;
    bool HasColor(const std::string& key) const { return themeColorDict.contains(key); }
    const std::map<std::string, Platform::Color>& Colors() const { return themeColorDict; }

    TESSERA_REFLECT(ThemeSO, themeColors)

protected:
    void ReadFields(const Platform::Json::Json& object) override;

private:
    std::map<std::string, Platform::Color> themeColorDict;
};
