/*
 * Starts a game from the main menu or opens the settings.
 */
#include "ui/screens/MainPopup.h"

#include "board/controllers/Main.h"
#include "ui/views/UIViews.h"

void MainPopup::OnPlay() {
    if (Main* main = Main::Instance()) main->StartGame();
}

void MainPopup::OpenSettings() { UIViews::Popup::Settings.Show(); }
