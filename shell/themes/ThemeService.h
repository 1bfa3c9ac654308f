// The chosen colour theme ("light" or "dark"), kept in the core record under "theme", with
// colour look-ups for it and a notice when it changes.
#pragma once

#include <string>

#include "framework/services/AbstractService.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

class ThemesSO;

namespace Zelt::Framework::Services {
class ICorePersistenceService;
}

class ThemeService : public Zelt::Framework::Services::AbstractService {
public:
    static constexpr const char* ThemeKey = "theme";
    static constexpr const char* DefaultTheme = "light";

    // Reads the stored theme (storing "light" when there is none) and loads "Themes/Themes". A
    // stored name the themes do not know is taken as "light". The record must outlive the service.
    explicit ThemeService(Zelt::Framework::Services::ICorePersistenceService* corePersistenceService);

    // The game registry's theme service, or null while the game services are not running.
    static ThemeService* Running();

    void OnInit() override;
    void OnDestroy() override;

    const std::string& GetTheme() const { return theme; }
    // Stores the name (durable with the record's next save) and raises OnThemeChanged, also when
    // the name is the same. The name is not checked.
    void SetTheme(const std::string& t);
    // The colour of the chosen theme (of "light" when the chosen one is unknown); white when
    // the themes asset is missing or the key is unknown.
    Platform::Color GetColor(const std::string& key) const;

    // Null when the resource is missing or does not read.
    ThemesSO* Themes() const { return themesScriptableObject; }

    Platform::Event<> OnThemeChanged;

private:
    std::string theme;
    Zelt::Framework::Services::ICorePersistenceService* corePersistenceService;
    ThemesSO* themesScriptableObject = nullptr;
};
