// Left and right buttons over a horizontal list of packs: slides the list one pack at a time.
#pragma once

#include "platform/engine/Behaviour.h"

namespace Platform {
class GameObject;
}
namespace Zelt::Framework::Utils {
class ListController;
}

class ShopPackNavigation : public Platform::Behaviour {
public:
    static constexpr float SlideDuration = 0.5f;

    Zelt::Framework::Utils::ListController* listController = nullptr;
    Platform::GameObject* leftButton = nullptr;
    Platform::GameObject* rightButton = nullptr;

    int currentIndex() const { return currentIndex_; }
    bool sliding() const { return sliding_; }

    void OnEnable() override;
    void Update() override;
    void MoveLeft();
    void MoveRight();

private:
    void Move(int by);
    void UpdateButtons();
    float TargetX(int index) const;

    int currentIndex_ = 0;
    bool sliding_ = false;
    bool updateButtonsNextFrame_ = false;
    float slideFrom_ = 0;
    float slideTo_ = 0;
    float elapsed_ = 0;
};
