// The game-over screen: Restart starts a new game, Home returns to the main menu.
#pragma once

#include "ui/framework/UIPopup.h"

class GameOverPopup : public Zelt::UI::UIPopup<> {
public:
    void OnRestart();
    void OnHome();
};
