/*
 * Keeps the block's look in step with its level, which goes either straight to ShowLevel or
 * through a merge animation that calls it midway. SetColor switches between the background tile
 * and the piece, and ShowLevel fills in number and sprite. The renderer pointers are optional, and
 * each is tested before use.
 */
#include "board/views/BlockView.h"

#include <string>

#include "board/session/GameConstants.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Sprite.h"
#include "ui/framework/SpriteLoader.h"
#include "platform/render/WorldRenderer.h"
#include "platform/tween/Tweens.h"

using Platform::Tweening::Tweens;

void BlockView::Show() {
    ViewControllerBasic::Show();
    // Redraws from the view's own record, so data has to be filled in before Show.
    SetColor(data);
}

void BlockView::Reset() {
    if (text) text->text("?");
    ViewControllerBasic::Reset();
}

void BlockView::SetColor(const BlockData& block) {
    const bool empty = block.value == 0;
    if (gridBlock) gridBlock->gameObject()->SetActive(empty);
    if (pieceBlock) pieceBlock->gameObject()->SetActive(!empty);
    if (text) text->gameObject()->SetActive(!empty);
    SetValue(block.value, false);
}

void BlockView::SetValue(std::int32_t val, bool merge) {
    // Stored at once even for a merge, so data already holds the new level while the old face is
    // still showing.
    data.value = val;
    if (!merge) {
        ShowLevel(val);
        return;
    }
    Platform::Transform* t = transform();
    Tweens::Scale(t, Platform::float3{0.5f, 1, 1}, MergeStepSeconds)->OnComplete([t] {
        Tweens::Scale(t, Platform::float3{1, 1, 1}, MergeStepSeconds);
    });
    // Edge-on at the middle of the squash: the new face is swapped in while it cannot be seen.
    auto flip = Tweens::NewSequence();
    flip->SetTarget(t);
    // The wait of 0.0625 s and the quarter turn of 0.0625 s end together with the 0.125 s squash;
    // turning back then takes another 0.0625 s.
    flip->AppendInterval(MergeStepSeconds / 2);
    flip->Append(Tweens::LocalRotate(t, Platform::float3{0, -90, 0}, MergeStepSeconds / 2)->OnComplete([this, t] {
        // The level is read when the turn ends, so one stored in the meantime is the one shown.
        ShowLevel(data.value);
        Tweens::LocalRotate(t, Platform::float3{0, 0, 0}, MergeStepSeconds / 2);
    }));
}

void BlockView::ShowLevel(std::int32_t level) {
    // Guards the table lookup below: a negative level or one past the end shows "?" instead of
    // being used as an index.
    const bool valid = level >= 0 && level < static_cast<std::int32_t>(Constants::Game::Values.size());
    if (text) {
        text->gameObject()->SetActive(level != 0);
        text->text(valid ? std::to_string(Constants::Game::Values[static_cast<std::size_t>(level)]) : "?");
    }
    if (level > 0 && pieceBlock) pieceBlock->sprite(Zelt::UI::SpriteLoader::GetSprite("Tiles#" + std::to_string(level)));
}
