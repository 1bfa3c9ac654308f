/*
 * Each setter stores its value and raises a property change under the matching name, which is what
 * bound views listen for. Close fades the screen in a coroutine that deactivates the object as its
 * last step.
 */
#include "shell/startup/SplashScreenViewModel.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/CanvasGroup.h"

void SplashScreenViewModel::Current(double value) {
    current = value;
    OnPropertyChanged("Current");
}

void SplashScreenViewModel::Max(double value) {
    max = value;
    OnPropertyChanged("Max");
}

void SplashScreenViewModel::Error(const std::string& value) {
    error = value;
    OnPropertyChanged("Error");
}

void SplashScreenViewModel::Status(const std::string& value) {
    status = value;
    OnPropertyChanged("Status");
}

void SplashScreenViewModel::Close() {
    if (bar) bar->SetActive(false);
    if (canvasGroup) canvasGroup->alpha(1.f);
    // The fade is started only on an object active in the hierarchy; otherwise the object is
    // switched off directly.
    if (gameObject()->activeInHierarchy()) StartCoroutine(HideRoutine());
    else gameObject()->SetActive(false);
}

Platform::Routine SplashScreenViewModel::HideRoutine() {
    co_await Platform::Wait::NextFrame();
    co_await Platform::Wait::NextFrame();
    float elapsed = 0.f;
    while (elapsed < FadeSeconds) {
        // With FadeSeconds at 0.5, an elapsed time of 0.125 s gives an alpha of 1 - 0.25 = 0.75.
        if (canvasGroup) canvasGroup->alpha(std::max(0.f, 1.f - elapsed / FadeSeconds));
        co_await Platform::Wait::NextFrame();
        elapsed += Platform::Time::deltaTime();
    }
    // The loop ends once elapsed reaches FadeSeconds, without drawing that last step, so zero is
    // set here.
    if (canvasGroup) canvasGroup->alpha(0.f);
    gameObject()->SetActive(false);
}
