/*
 * Connects the settings switches to the services that hold the actual state. Awake adds the
 * listeners and OnDestroy removes the same set, while dark mode is wired where the layout is
 * built. Before each showing the switches are loaded from the services, so the popup keeps no copy
 * that could go stale. Restart and Home both destroy the running game, but they part ways on the
 * saved session and on what is shown next.
 */
#include "ui/screens/SettingsPopup.h"

#include "board/controllers/Main.h"
#include "framework/logging/Dbg.h"
#include "framework/services/IMonoService.h"
#include "framework/services/audio/IAudioService.h"
#include "framework/services/consent/IGdprService.h"
#include "framework/services/notifications/INotification.h"
#include "framework/settings/CoreSettings.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "shell/effects/AdsHandlerService.h"
#include "shell/save/SaveService.h"
#include "shell/services/AppServices.h"
#include "shell/services/GameServices.h"
#include "shell/themes/ScreenTheme.h"
#include "ui/views/UIViews.h"
#include "ui/widgets/AnimatedToggle.h"
#include "ui/widgets/UiPalette.h"

using Zelt::Framework::Utils::Dbg;


void SettingsPopup::Awake() {
    UIPopup::Awake();
    if (auto* core = Zelt::Framework::Core::CoreSettings::Instance(); core && buildInfo)
        buildInfo->text("Version: " + Platform::Application::version() + " BuildNumber: " + core->buildNumber);
    // Every part is optional: a switch that the layout did not set is simply left without a
    // listener.
    if (soundEffectsToggle) soundEffectsToggle->OnChange().AddListener<&SettingsPopup::OnSoundsEffect>(this);
    if (musicToggle) musicToggle->OnChange().AddListener<&SettingsPopup::OnMusic>(this);
    if (notificationToggle) notificationToggle->OnChange().AddListener<&SettingsPopup::OnNotification>(this);
    if (hapticToggle) hapticToggle->OnChange().AddListener<&SettingsPopup::OnHaptic>(this);
}

// Mirrors Awake, so a listener added there needs its removal here. The base class comes first in
// Awake and last here, which keeps it set up for as long as the listeners are attached.
void SettingsPopup::OnDestroy() {
    if (soundEffectsToggle) soundEffectsToggle->OnChange().RemoveListener<&SettingsPopup::OnSoundsEffect>(this);
    if (musicToggle) musicToggle->OnChange().RemoveListener<&SettingsPopup::OnMusic>(this);
    if (notificationToggle) notificationToggle->OnChange().RemoveListener<&SettingsPopup::OnNotification>(this);
    if (hapticToggle) hapticToggle->OnChange().RemoveListener<&SettingsPopup::OnHaptic>(this);
    UIPopup::OnDestroy();
}

void SettingsPopup::OnBeforeAppear() {
    if (soundEffectsToggle) soundEffectsToggle->SetValue(AppServices::Audio()->IsEffectsEnabled());
    if (musicToggle) musicToggle->SetValue(AppServices::Audio()->IsMusicEnabled());
    if (notificationToggle) notificationToggle->SetValue(AppServices::Notification()->isNotificationsEnable());
    if (hapticToggle) hapticToggle->SetValue(false);
    // The palette is asked for the theme in use, so the switch is right even if the theme was
    // changed elsewhere.
    if (darkModeToggle) darkModeToggle->SetValue(UiPalette::Theme() == "dark");
    if (hapticContainer) hapticContainer->gameObject()->SetActive(false);
    Main* main = Main::Instance();
    // Restart and Home need a game to act on, so they are hidden when there is no Main or it has
    // no session.
    if (sessionButtons) sessionButtons->gameObject()->SetActive(main && main->sessionData);
}

void SettingsPopup::OnSoundsEffect(bool isOn) { AppServices::Audio()->EnableEffects(isOn); }
void SettingsPopup::OnMusic(bool isOn) { AppServices::Audio()->EnableMusic(isOn); }
void SettingsPopup::OnNotification(bool isOn) { AppServices::Notification()->EnableNotifications(isOn); }

void SettingsPopup::OnDarkMode(bool val) {
    Dbg::Log(std::string("Dark mode ") + (val ? "True" : "False"));
    // These names have to agree with the "dark" that OnBeforeAppear compares against, or the
    // switch would show the wrong side.
    ScreenTheme::Choose(val ? "dark" : "light");
}

void SettingsPopup::OnRestart() {
    UIViews::Popup::Ingame.Hide();
    UIViews::Popup::Settings.Hide();
    // The game goes before its save is removed, so anything written while it is being destroyed is
    // deleted too.
    if (Main* main = Main::Instance()) main->DestroyGame();
    // Deleted from the file at once, so the next start is a new game.
    GameServices::Save()->RemoveSessionData(true);
    GameServices::AdsHandler()->ShowInterstitial({}, "restart");
    // The new game starts two frames later. Main is looked up again at that point because the
    // instance may have gone by then, and nothing is captured, so the callback does not depend on
    // this popup.
    AppServices::Mono()->DelayedCallByFrame(2, [] {
        if (Main* main = Main::Instance()) main->StartGame();
    });
}

// Unlike OnRestart, this makes no call to remove the saved session and shows no ad.
void SettingsPopup::OnHome() {
    if (Main* main = Main::Instance()) main->DestroyGame();
    UIViews::Popup::Settings.Hide();
    UIViews::Popup::Ingame.Hide();
    UIViews::Popup::Main.Show();
}

void SettingsPopup::OnPrivacy() { AppServices::Gdpr()->ShowPrivacy(); }
