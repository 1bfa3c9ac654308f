/*
 * Carries the theme name between the theme service and the palette; without a running service a
 * choice still reaches the palette but is not stored.
 */
#include "shell/themes/ScreenTheme.h"

#include "shell/themes/ThemeService.h"
#include "ui/widgets/UiPalette.h"

void ScreenTheme::UseStored() {
    if (ThemeService* themes = ThemeService::Running()) UiPalette::Use(themes->GetTheme());
}

void ScreenTheme::Choose(const std::string& theme) {
    if (ThemeService* themes = ThemeService::Running()) themes->SetTheme(theme);
    UiPalette::Use(theme);
}
