// The settings screen: switches for sound effects, music and notifications, the privacy page,
// and, while a game runs, Restart and Home.
#pragma once

#include "ui/framework/UIPopup.h"

namespace Platform {
class Transform;
}
namespace Platform::Ui {
class Text;
}
class AnimatedToggle;

class SettingsPopup : public Zelt::UI::UIPopup<> {
public:
    AnimatedToggle* soundEffectsToggle = nullptr;
    AnimatedToggle* musicToggle = nullptr;
    AnimatedToggle* notificationToggle = nullptr;
    AnimatedToggle* hapticToggle = nullptr;
    AnimatedToggle* darkModeToggle = nullptr;
    Platform::Ui::Text* buildInfo = nullptr;
    Platform::Transform* hapticContainer = nullptr;
    Platform::Transform* sessionButtons = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void OnSoundsEffect(bool isOn);
    void OnMusic(bool isOn);
    void OnNotification(bool isOn);
    void OnHaptic(bool isOn) { (void)isOn; }
    void OnDarkMode(bool val);
    void OnRestart();
    void OnHome();
    void OnPrivacy();

protected:
    void OnBeforeAppear() override;
};
