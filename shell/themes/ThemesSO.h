// The settings asset "Themes/Themes": theme names to their themes.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/settings/ZeltSettingsObject.h"
#include "shell/themes/SerializableDictionary.h"
#include "shell/themes/ThemeSO.h"

class ThemesSO : public Zelt::Framework::Core::ZeltSettingsObject {
public:
    static constexpr const char* path = "Themes/Themes";

    SerializableDictionary<std::string, ThemeSO> themes;

    std::string VisibleName() const override { return "Themes"; }

    // Builds the name map in list order and initialises every theme; a name or a colour key
    // given twice throws DuplicateKeyException. The map points into `themes`: build it again
    // after changing the list.
    void Initialize();
    // Null for an unknown name (or before Initialize).
    ThemeSO* GetTheme(const std::string& name) const;
    // The theme names in list order.
    std::vector<std::string> Names() const;

    TESSERA_REFLECT(ThemesSO, themes)

protected:
    void ReadFields(const Platform::Json::Json& object) override;

private:
    std::map<std::string, ThemeSO*> themeDict;
};
