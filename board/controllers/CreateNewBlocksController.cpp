/*
 * Acts only in NEW_BLOCK and leaves that state in the same call. It picks a random empty cell and
 * a level, lets an unfinished lesson step override both, creates the view and records it in the
 * session's table. The score then grows and the session moves on to SESSION_CHECK, or to GAME_OVER
 * when there was no empty cell.
 */
#include "board/controllers/CreateNewBlocksController.h"

#include "board/record/SessionData.h"
#include "board/session/GameConstants.h"
#include "board/session/SessionMeta.h"
#include "board/views/BlockView.h"
#include "board/views/GridUtils.h"
#include "board/views/GridView.h"
#include "board/views/ObjectUtils.h"
#include "framework/logging/Dbg.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/tween/Tweens.h"
#include "world/contexts/Contexts.h"
#include "world/meta/StatsData.h"

using Zelt::Framework::Utils::Dbg;

CreateNewBlocksController::CreateNewBlocksController(std::shared_ptr<SessionData> data)
    : metaContext(Contexts::sharedInstance().meta.get()), sessionData_(std::move(data)) {}

void CreateNewBlocksController::Execute() {
    SessionData& data = *sessionData_;
    if (data.GetState() != SessionState::NEW_BLOCK) return;
    Platform::int2 cell = GridUtils::GetRandomAvailablePosition(data);
    // A negative x is the answer for a full board. Testing it here keeps it from being used as an
    // index below.
    if (cell.x < 0) {
        Dbg::Log("Not enough space");
        data.SetState(SessionState::GAME_OVER);
        return;
    }
    std::int32_t level = 1;
    // The upper bound is exclusive, so the draw is 1 to 4 and a 4 comes up one time in four.
    // Before the first merge no number is drawn at all.
    if (data.hasMerge && Platform::Random::Range(1, 5) == 4) level = 2;

    // The lesson's scripted spawns; a scripted cell that is taken falls back to the random one.
    const StatsData& stats = SessionMeta::Stats();
    // The bounds are tested before the table is indexed, and come from the table itself, so an
    // empty table counts as having no free cell.
    auto freeCell = [&data](Platform::int2 c) {
        return GridUtils::IsInGrid(c, {static_cast<int>(data.blocks.size()),
                                       data.blocks.empty() ? 0 : static_cast<int>(data.blocks[0].size())}) &&
               !data.blocks[static_cast<std::size_t>(c.x)][static_cast<std::size_t>(c.y)];
    };
    // Between steps 1 and 2 the spawn is a level 2 block in column 0, row 2. If that cell is taken
    // the level still applies and only the cell stays random.
    if (stats.isStep1Completed && !stats.isStep2Completed) {
        level = 2;
        if (freeCell({0, 2})) cell = {0, 2};
    } else if (stats.isStep2Completed && !stats.isStep3Completed) {
        level = 1;
        // Column 1, 2 or 3 in the row of the random cell, which keeps the spawn out of column 0.
        const Platform::int2 scripted{Platform::Random::Range(1, 4), cell.y};
        if (freeCell(scripted)) cell = scripted;
    }

    if (data.grid) {
        BlockView* view = ObjectUtils::CreateBlock(BlockData(level, cell), data.grid->data, data.grid->transform(), false);
        if (view) {
            const Platform::float2 world = GridUtils::GetWorldPosition(cell, data.grid->data);
            view->transform()->position({world.x, world.y, 0});
            // Starts at a tenth of its size and grows to full size; BackOut overshoots 1 slightly
            // before settling.
            view->transform()->localScale({0.1f, 0.1f, 0.1f});
            Platform::Tweening::Tweens::Scale(view->transform(), Platform::float3{1, 1, 1}, PopInSeconds)
                ->SetEase(Easing::EaseType::BackOut);
            // Recorded at once, not when the animation ends, so the cell already counts as taken
            // for the check that follows.
            data.blocks[static_cast<std::size_t>(cell.x)][static_cast<std::size_t>(cell.y)] = view;
        }
    }
    SessionMeta::SetScore(SessionMeta::Score() + Constants::Game::Values[static_cast<std::size_t>(level)]);
    data.SetState(SessionState::SESSION_CHECK);
}
