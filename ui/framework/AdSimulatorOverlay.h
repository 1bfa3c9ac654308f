// The ad simulator's on-screen overlay: a 1080 x 140 banner strip and a full-screen ad panel
// with a countdown, the kind of ad and three buttons, drawn above the game's interface.
// RegisterTemplate() registers the object template "AdSimulator" that the simulator's adapter
// instantiates.
#pragma once

#include <functional>
#include <string>

#include "framework/services/ads/AdSimulator.h"
#include "platform/engine/Behaviour.h"

namespace Platform {
class GameObject;
namespace Ui {
class Button;
class Text;
class RectTransform;
}  // namespace Ui
}  // namespace Platform

namespace Zelt::UI {

class AdSimulatorOverlay : public Platform::Behaviour, public Zelt::Framework::Services::Ads::IAdSimulatorView {
public:
    static constexpr int kSortingOrder = 9999;
    static constexpr float kBannerWidth = 1080.f;
    static constexpr float kBannerHeight = 140.f;

    Platform::Ui::Button* closeButton = nullptr;
    Platform::Ui::Button* successButton = nullptr;
    Platform::Ui::Button* failButton = nullptr;
    Platform::GameObject* adDurationContainer = nullptr;
    Platform::Ui::Text* adDurationText = nullptr;
    Platform::Ui::Text* adInformationText = nullptr;
    Platform::Ui::RectTransform* bannerContainer = nullptr;
    Platform::GameObject* videoAdContainer = nullptr;

    static void RegisterTemplate();

    // Takes the sorting layer of the scene's "Canvas".
    void Awake() override;

    void BindButtons(std::function<void()> onClose, std::function<void()> onSuccess,
                     std::function<void()> onFail) override;
    void SetCloseButtonActive(bool active) override;
    void SetDurationContainerActive(bool active) override;
    void SetDurationText(const std::string& text) override;
    void SetInformationText(const std::string& text) override;
    void SetBannerActive(bool active) override;
    void SetVideoPanelActive(bool active) override;
    void PlaceBanner(float anchorX, float anchorY) override;
};

}  // namespace Zelt::UI
