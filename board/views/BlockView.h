// The view of one block: the background-tile look for level 0, the face sprite and number
// otherwise, and the squash-and-flip animation of a merge.
#pragma once

#include <cstdint>

#include "board/views/BlockData.h"
#include "board/views/ViewControllerBasic.h"

namespace Platform::Render {
class SpriteRenderer;
class TextRenderer;
}  // namespace Platform::Render

class BlockView : public ViewControllerBasic {
public:
    static constexpr float MergeStepSeconds = 0.125f;

    BlockData data;
    Platform::Render::SpriteRenderer* gridBlock = nullptr;
    Platform::Render::SpriteRenderer* pieceBlock = nullptr;
    Platform::Render::TextRenderer* text = nullptr;

    void Show() override;
    // The text reads "?" while the view waits in the pool.
    void Reset() override;
    void SetColor(const BlockData& block);
    // Stores the level; with `merge` the face changes at the middle of the flip.
    void SetValue(std::int32_t val, bool merge);

private:
    void ShowLevel(std::int32_t level);
};
