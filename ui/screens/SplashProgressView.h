// Shows the splash view model's progress as a filled bar and "Loading… n / max" (or what start-up
// waits for, while it waits).
#pragma once

#include "platform/engine/Behaviour.h"

namespace Platform::Ui {
class Image;
class Text;
}  // namespace Platform::Ui
namespace Zelt::UI {
class AViewModel;
struct PropertyChangedEventArgs;
}  // namespace Zelt::UI
class SplashScreenViewModel;

class SplashProgressView : public Platform::Behaviour {
public:
    SplashScreenViewModel* viewModel = nullptr;
    Platform::Ui::Image* fill = nullptr;
    Platform::Ui::Text* label = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Refresh();

private:
    void OnChanged(Zelt::UI::AViewModel* sender, const Zelt::UI::PropertyChangedEventArgs& e);
    SplashScreenViewModel* listened_ = nullptr;
};
