/*
 * Leaves the game-over screen for a new game or for the main menu.
 */
#include "ui/screens/GameOverPopup.h"

#include "board/controllers/Main.h"
#include "framework/services/IMonoService.h"
#include "shell/services/AppServices.h"
#include "ui/views/UIViews.h"

void GameOverPopup::OnRestart() {
    // Main is looked up when the delayed call runs, so a missing instance skips only the start.
    AppServices::Mono()->DelayedCallByFrame(2, [] {
        UIViews::Popup::Ingame.Show();
        UIViews::Popup::Gameover.Hide();
        if (Main* main = Main::Instance()) main->StartGame();
    });
}

void GameOverPopup::OnHome() {
    UIViews::Popup::Gameover.Hide();
    UIViews::Popup::Main.Show();
}
