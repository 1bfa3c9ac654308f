// The main menu: Play starts (or resumes) a game, the gear opens the settings.
#pragma once

#include "ui/framework/UIPopup.h"

class MainPopup : public Zelt::UI::UIPopup<> {
public:
    void OnPlay();
    void OpenSettings();
    void SwapTheme() {}
};
