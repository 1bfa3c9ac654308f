/*
 * Keeps the chosen theme name in the core record and resolves colours through the themes asset.
 * The constructor reads the name, loads and initialises the asset, then checks the name against
 * it. Colours are looked up by name on each call, so a new theme takes effect at the next
 * GetColor.
 */
#include "shell/themes/ThemeService.h"

#include "framework/logging/Dbg.h"
#include "framework/services/persistence/ICorePersistenceService.h"
#include "platform/core/Exceptions.h"
#include "platform/engine/Resources.h"
#include "shell/services/GameServices.h"
#include "shell/themes/ThemesSO.h"

namespace S = Zelt::Framework::Services;
using Zelt::Framework::Utils::Dbg;

ThemeService::ThemeService(S::ICorePersistenceService* corePersistenceService)
    : corePersistenceService(corePersistenceService) {
    theme = corePersistenceService->Get<std::string>(ThemeKey, DefaultTheme);
    themesScriptableObject = Platform::Resources::Load<ThemesSO>(ThemesSO::path);
    // Without the asset the stored name is kept unchecked, and GetColor answers white for every
    // key.
    if (!themesScriptableObject) {
        Dbg::LogError(std::string("Themes asset not found: ") + ThemesSO::path);
        return;
    }
    themesScriptableObject->Initialize();
    // The record may hold any text; a name without a theme would leave the screens without colours.
    if (!themesScriptableObject->GetTheme(theme)) {
        Dbg::LogWarning("Unknown theme '" + theme + "', using '" + DefaultTheme + "'.");
        // Only the member changes here; the fallback is not written back to the record.
        theme = DefaultTheme;
    }
}

void ThemeService::OnInit() { Status = S::ServiceStatus::INITIALIZED; }

void ThemeService::OnDestroy() { Status = S::ServiceStatus::DESTROYED; }

void ThemeService::SetTheme(const std::string& t) {
    // Member and record are both updated before the event, so a listener that calls GetTheme or
    // GetColor gets the new theme.
    theme = t;
    corePersistenceService->Set<std::string>(ThemeKey, t);
    OnThemeChanged.Invoke();
}

Platform::Color ThemeService::GetColor(const std::string& key) const {
    if (!themesScriptableObject) return Platform::Color::white();
    const ThemeSO* chosen = themesScriptableObject->GetTheme(theme);
    // SetTheme accepts any name, so the chosen one can be unknown here even though the constructor
    // checked it.
    if (!chosen) chosen = themesScriptableObject->GetTheme(DefaultTheme);
    return chosen ? chosen->GetColor(key) : Platform::Color::white();
}

ThemeService* ThemeService::Running() {
    if (!GameServices::IsInitialized()) return nullptr;
    // Initialised game services may still hold no theme service; the look-up then throws, and
    // callers get null instead.
    try {
        return GameServices::GetService<ThemeService>();
    } catch (const Platform::KeyNotFoundException&) {
        return nullptr;
    }
}
