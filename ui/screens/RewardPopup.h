// The popup every reward ends in: a chest (or none) appears and opens, the entries come out one
// after another, and closing the popup releases each entry's coins toward their counters.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/engine/Object.h"
#include "ui/framework/UIPopup.h"
#include "ui/views/RewardPopupProperties.h"

namespace Platform {
class GameObject;
}
namespace Platform::Ui {
class CanvasGroup;
}
namespace Zelt::Framework::Utils {
class ListController;
}
class RewardChestAnimation;

class RewardPopup : public Zelt::UI::UIPopup<RewardPopupProperties> {
public:
    struct TitleData {
        std::string id;
        Platform::GameObject* go = nullptr;
    };

    static constexpr float EntryInterval = 0.1f;
    static constexpr float EntryDuration = 0.2f;
    static constexpr float HintFade = 0.4f;
    // Where the entries' row sits with a chest above it, and without.
    static constexpr Platform::float2 ListWithChest{0, 110};
    static constexpr Platform::float2 ListWithoutChest{0, 0};

    Zelt::Framework::Utils::ListController* listController = nullptr;
    Platform::Ui::CanvasGroup* tapToOpenText = nullptr;
    Platform::Ui::CanvasGroup* tapToClaimText = nullptr;
    std::vector<TitleData> titles;
    std::vector<RewardChestAnimation*> chests;
    RewardChestAnimation* currentChest = nullptr;
    bool isOpened = false;

    void AnimateObjects();
    // Bound to the tap area: the first tap opens an unopened popup, the next closes it.
    void ClosePopup();

protected:
    void OnInitialized() override;
    void OnBeforeAppear() override;
    void OnAfterAppear() override {}
    void OnBeforeDisappear() override;
    void OnAfterDisappear() override;

private:
    void Unsubscribe();
    Platform::DelegateKey chestKey;
    Platform::Ref<RewardChestAnimation> subscribedChest;
};
