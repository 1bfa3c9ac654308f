// The screens' palette joined to the theme the theme service keeps, so a choice made on the
// settings screen outlives a restart.
#pragma once

#include <string>

struct ScreenTheme {
    // The theme the theme service keeps (when the game services run), applied to the screens.
    static void UseStored();
    // Switches the screens and stores the choice with the theme service.
    static void Choose(const std::string& theme);
};
