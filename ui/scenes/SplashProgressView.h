// Shows the splash view model's progress as a filled bar and "Loading… n / max" (or what start-up
// waits for, while it waits), or, once start-up has stopped, the error in place of the bar.
#pragma once

#include <cstddef>
#include <string>

#include "platform/engine/Behaviour.h"

namespace Platform {
class GameObject;
}  // namespace Platform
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
    Platform::GameObject* errorPanel = nullptr;
    Platform::Ui::Text* errorText = nullptr;

    // Longer errors are cut (at a character boundary) so the panel holds them; the log keeps
    // the whole text.
    static constexpr std::size_t MaxErrorBytes = 480;
    static std::string Shortened(const std::string& error);

    void Awake() override;
    void OnDestroy() override;
    void Refresh();

private:
    void OnChanged(Zelt::UI::AViewModel* sender, const Zelt::UI::PropertyChangedEventArgs& e);
    SplashScreenViewModel* listened_ = nullptr;
};
