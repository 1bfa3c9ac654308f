// The board view: background, the 16 background tiles, the lesson's instruction text and hand.
#pragma once

#include <string>

#include "board/views/GridData.h"
#include "board/views/ViewControllerBasic.h"

namespace Platform {
class GameObject;
}
namespace Platform::Render {
class SpriteRenderer;
class TextRenderer;
}  // namespace Platform::Render

class GridView : public ViewControllerBasic {
public:
    static constexpr float InfoTextScale = 0.1f;
    static constexpr float PulseSeconds = 0.5f;

    GridData data;
    Platform::Render::SpriteRenderer* background = nullptr;
    Platform::Render::TextRenderer* infoText = nullptr;
    Platform::GameObject* tutorialHand = nullptr;

    void Link() override;
    void Show() override;
    void Reset() override;
    void SetBorders() {}

    // Level-0 views on every cell of the running session's board, named "gridBlocks".
    void SetGridIndicatorBlocks();
    void ResetGridBlocks();

    // Shows the instruction pulsing until DisableTutorial, and the hand.
    void AnimateTutorial(const std::string& text);
    // Also clears the armed lesson step of the Meta stats.
    void DisableTutorial();
};
