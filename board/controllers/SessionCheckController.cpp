/*
 * Decides whether the game goes on: the live blocks become a level grid, BoardRules judges it, and
 * the outcome is set and saved.
 */
#include "board/controllers/SessionCheckController.h"

#include "board/record/SessionData.h"
#include "board/rules/BoardRules.h"
#include "board/session/SessionServices.h"
#include "board/views/BlockView.h"

bool SessionCheckController::CanMove() const {
    // Zero-filled, so a cell without a block counts as 0.
    BoardRules::Levels levels{};
    const auto& blocks = sessionData_->blocks;
    for (int x = 0; x < BoardRules::kColumns && x < static_cast<int>(blocks.size()); ++x)
        for (int y = 0; y < BoardRules::kRows && y < static_cast<int>(blocks[x].size()); ++y)
            if (BlockView* b = blocks[x][y]) levels[x][y] = b->data.value;
    return BoardRules::CanMove(levels);
}

void SessionCheckController::Execute() {
    SessionData& data = *sessionData_;
    if (data.GetState() != SessionState::SESSION_CHECK) return;
    data.SetState(CanMove() ? SessionState::READY : SessionState::GAME_OVER);
    // Saved after the state change, so the save sees the outcome and not SESSION_CHECK.
    SessionServices::Current().SaveSessionData(data, false);
}
