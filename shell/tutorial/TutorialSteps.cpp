// The step components of tutorial templates.
#include <algorithm>

#include "framework/services/IMonoService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "shell/services/AppServices.h"
#include "shell/tutorial/ClickableArea.h"
#include "shell/tutorial/HighlightBoard.h"
#include "shell/tutorial/HighlightModule.h"
#include "shell/tutorial/HighlightUI.h"
#include "shell/tutorial/NextButton.h"
#include "shell/tutorial/ResizeForWorld.h"
#include "shell/tutorial/SetWorldPosition.h"
#include "shell/tutorial/TutorialEvents.h"
#include "ui/framework/UIManager.h"

namespace {

HighlightModule* Module() { return Zelt::UI::UIManager::GetModule<HighlightModule>(); }

}  // namespace

void HighlightBoard::Enter(const std::string&) {
    auto* module = Module();
    if (!module) return;
    // Piece ids win over tile positions when both are authored; with neither, the current
    // highlight is left as it is.
    if (!pieceIds.empty()) {
        module->RemoveBoardHighlight();
        module->HighlightPieces(pieceIds, useSortingOrders);
    } else if (!tilePositions.empty()) {
        module->RemoveBoardHighlight();
        module->HighlightTiles(tilePositions);
    }
}

void HighlightBoard::Exit() {
    if (auto* module = Module()) module->RemoveBoardHighlight();
}

void HighlightUI::Enter(const std::string&) {
    auto* module = Module();
    if (!module) return;
    for (const auto& entry : objects) module->AddHighlight(entry.id, entry.raycast, true);
}

void HighlightUI::Exit() {
    auto* module = Module();
    if (!module) return;
    for (const auto& entry : objects) module->RemoveHighlight(entry.id);
}

void NextButton::Clicked() {
    TutorialEvents::NextButtonClicked.SendEvent(NextButtonClickedTutorialEventData(id));
}

void SetWorldPosition::Enter(const std::string&) {
    if (frameDelay <= 0) {
        transform()->position(worldPosition);
        return;
    }
    auto* hub = AppServices::Mono();
    // Without a hub nothing can be scheduled, so the position is set at once and the delay is
    // given up.
    if (!hub) {
        transform()->position(worldPosition);
        return;
    }
    // The step may be destroyed during the delay; the Ref then yields null and the late call does
    // nothing.
    Platform::Ref<SetWorldPosition> self(this);
    hub->DelayedCallByFrame(static_cast<float>(frameDelay), [self] {
        if (auto* step = self.Get()) step->transform()->position(step->worldPosition);
    });
}

float ResizeForWorld::Scale(float width, float height) {
    const float aspect = height > 0.0f ? width / height : 0.0f;
    const float base = 6.32f;
    const float scaled = aspect > 0.0f ? 0.5625f / aspect * base : base;
    return 0.125f * std::max(scaled, base);
}

void ResizeForWorld::Enter(const std::string&) {
    const float k = Scale(static_cast<float>(Platform::Screen::width()), static_cast<float>(Platform::Screen::height()));
    // z stays 1: a zero axis would make the transform singular.
    transform()->localScale({k, k, 1.0f});
}

bool ClickableArea::IsRaycastLocationValid(Platform::float2 screenPoint, const Platform::Camera*) const {
    // Listed rects act as holes: a point inside one is not valid, and all others are. With no
    // rects, or while inactive, there are no holes.
    if (!gameObject()->activeInHierarchy() || rectTransforms.empty()) return true;
    for (const auto& rect : rectTransforms) {
        // A rect that has since been destroyed is skipped, so its hole closes.
        if (auto* r = rect.Get(); r && r->ContainsWorldPoint(screenPoint)) return false;
    }
    return true;
}
