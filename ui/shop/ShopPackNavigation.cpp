/*
 * Slides a horizontal list so that one pack at a time comes into view, and shows the arrow buttons
 * that still have a pack to go to. A move picks the next index and stores the start and end
 * positions; Update then eases the list between them. Further moves are ignored until the slide
 * ends.
 */
#include "ui/shop/ShopPackNavigation.h"

#include "framework/pools/ListController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"

namespace {
Platform::Ui::RectTransform* RectOf(Platform::Behaviour* b) {
    return b ? b->gameObject()->GetComponent<Platform::Ui::RectTransform>() : nullptr;
}
}  // namespace

void ShopPackNavigation::OnEnable() {
    currentIndex_ = 0;
    sliding_ = false;
    if (auto* rect = RectOf(listController)) rect->anchoredPosition({0, rect->anchoredPosition().y});
    // Put off to the next Update, so that packs added in the meantime are counted.
    updateButtonsNextFrame_ = true;
}

void ShopPackNavigation::Update() {
    if (updateButtonsNextFrame_) {
        updateButtonsNextFrame_ = false;
        UpdateButtons();
    }
    if (!sliding_) return;
    auto* rect = RectOf(listController);
    if (!rect) {
        sliding_ = false;
        return;
    }
    if (elapsed_ >= SlideDuration) {
        // Sets the exact end position, since the eased steps stop short of it.
        rect->anchoredPosition({slideTo_, rect->anchoredPosition().y});
        sliding_ = false;
        return;
    }
    // Quadratic ease-out of the time before this frame's step.
    const float t = elapsed_ / SlideDuration;
    // Fast at first, then slowing: at half the time, t = 0.5 gives 1 - 0.25 = 0.75 of the
    // distance.
    const float eased = 1 - (1 - t) * (1 - t);
    rect->anchoredPosition({slideFrom_ + (slideTo_ - slideFrom_) * eased, rect->anchoredPosition().y});
    elapsed_ += Platform::Time::deltaTime();
}

void ShopPackNavigation::MoveLeft() { Move(-1); }
void ShopPackNavigation::MoveRight() { Move(1); }

void ShopPackNavigation::Move(int by) {
    if (sliding_ || !listController) return;
    const int count = listController->Length();
    const int next = currentIndex_ + by;
    if (next < 0 || next >= count) return;
    currentIndex_ = next;
    auto* rect = RectOf(listController);
    slideFrom_ = rect ? rect->anchoredPosition().x : 0;
    slideTo_ = TargetX(currentIndex_);
    elapsed_ = 0;
    sliding_ = true;
    UpdateButtons();
}

float ShopPackNavigation::TargetX(int index) const {
    Platform::GameObject* element = listController->Item(index).Go();
    auto* rect = element ? element->GetComponent<Platform::Ui::RectTransform>() : nullptr;
    // The list moves against the pack's own offset: a pack at x 300 needs the list at -300.
    return rect ? -rect->anchoredPosition().x : 0;
}

void ShopPackNavigation::UpdateButtons() {
    const int count = listController ? listController->Length() : 0;
    if (leftButton) leftButton->SetActive(currentIndex_ > 0);
    // An empty list hides both buttons, as 0 < -1 is false.
    if (rightButton) rightButton->SetActive(currentIndex_ < count - 1);
}
