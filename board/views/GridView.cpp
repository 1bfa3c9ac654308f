/*
 * Runs the board's own view: it centres the background, fills the cells with background tiles and
 * loops the tutorial text. Link and Show prepare a pooled instance from `data`, which has to be
 * set beforehand, and Reset hands it back. AnimateTutorial restarts itself from tween callbacks,
 * so the loop lasts until the tweens on infoText's transform are killed, as DisableTutorial and
 * Reset do.
 */
#include "board/views/GridView.h"

#include "board/record/SessionData.h"
#include "board/session/SessionHost.h"
#include "board/views/BlockView.h"
#include "board/views/GridUtils.h"
#include "board/views/ObjectUtils.h"
#include "platform/engine/GameObject.h"
#include "platform/render/WorldRenderer.h"
#include "platform/tween/Tweens.h"
#include "world/contexts/Contexts.h"

using Platform::Tweening::Tweens;

void GridView::Link() {
    ViewControllerBasic::Link();
    if (tutorialHand) tutorialHand->SetActive(false);
}

void GridView::Show() {
    ViewControllerBasic::Show();
    const Platform::float2 board = GridUtils::GetBoardSize(data.gridSize, data.tileSize, data.spacing);
    if (background) {
        // The middle of the tiles, given that cell (0, 0) is centred on 0: with the default sizes
        // 3.975 / 2 - 0.4875 = 1.5 on both axes.
        background->transform()->position(
            {board.x / 2 - data.tileSize.x / 2, board.y / 2 - data.tileSize.y / 2, 0});
    }
    if (infoText) {
        infoText->transform()->position({board.x / 2 - 0.5f, -1, 0});
        infoText->gameObject()->SetActive(false);
        infoText->text("");
    }
}

void GridView::Reset() {
    // The base class kills tweens on the view's own transform, not on the text's. A pulse left
    // running would call AnimateTutorial on a view already in the pool.
    if (infoText) Tweens::Kill(infoText->transform());
    ViewControllerBasic::Reset();
    if (infoText) infoText->gameObject()->SetActive(false);
}

void GridView::SetGridIndicatorBlocks() {
    SessionHost* host = SessionHost::Current();
    const Platform::int2 size = host && host->sessionData && host->sessionData->grid
                                    ? host->sessionData->grid->data.gridSize
                                    : data.gridSize;
    // Old entries are overwritten without being reset, so ResetGridBlocks has to run before a
    // refill.
    data.blocks.assign(static_cast<std::size_t>(size.x), std::vector<BlockView*>(static_cast<std::size_t>(size.y)));
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            BlockView* tile = ObjectUtils::CreateBlock(BlockData(0, {x, y}), data, transform(), false);
            // The entry stays null when no tile could be made; ResetGridBlocks skips such entries.
            if (!tile) continue;
            tile->gameObject()->name("gridBlocks");
            data.blocks[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = tile;
        }
    }
}

void GridView::ResetGridBlocks() {
    for (auto& column : data.blocks)
        for (BlockView*& tile : column)
            if (tile) {
                tile->Reset();
                // Cleared so that a second call does not reset a tile that may by then be in use
                // elsewhere.
                tile = nullptr;
            }
}

void GridView::AnimateTutorial(const std::string& text) {
    if (!infoText) return;
    infoText->gameObject()->SetActive(true);
    infoText->text(text);
    if (tutorialHand) tutorialHand->SetActive(true);
    Platform::Transform* t = infoText->transform();
    // One round grows the text from 0.1 to 0.11 and back, half a second each way, then calls this
    // method again. The text is captured by value because the parameter's reference may be gone
    // when the callback runs.
    Tweens::Scale(t, InfoTextScale * 1.1f, PulseSeconds)->OnComplete([this, t, text] {
        Tweens::Scale(t, InfoTextScale, PulseSeconds)->OnComplete([this, text] { AnimateTutorial(text); });
    });
}

void GridView::DisableTutorial() {
    if (infoText) {
        // Hiding the text is not enough, since the next round would activate it again; the tween
        // has to be stopped first.
        Tweens::Kill(infoText->transform());
        // The pulse may have been cut off between 0.1 and 0.11.
        infoText->transform()->localScale({InfoTextScale, InfoTextScale, InfoTextScale});
        infoText->gameObject()->SetActive(false);
    }
    auto& meta = *Contexts::sharedInstance().meta;
    if (meta.hasStats() && meta.stats()->data) meta.stats()->data->tutorialState.clear();
    if (infoText) infoText->text("");
    if (tutorialHand) tutorialHand->SetActive(false);
}
