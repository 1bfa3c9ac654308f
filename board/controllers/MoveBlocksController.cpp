/*
 * Turns the last swipe into a move on the board. Simulate has BoardRules plan the move and writes
 * a target and an action into each moving block; MoveBlocks starts a tween for every block with a
 * target, and Arrive puts it into its new cell or merges it. A target x of -1 means that the block
 * stays. The state goes from MOVE_CHECK to MOVING and later to NEW_BLOCK, or back to READY when
 * the lesson refuses the swipe or nothing can move.
 */
#include "board/controllers/MoveBlocksController.h"

#include <algorithm>
#include <cmath>

#include "board/lesson/TutorialController.h"
#include "board/record/SessionData.h"
#include "board/rules/BoardRules.h"
#include "board/session/GameConstants.h"
#include "board/session/SessionMeta.h"
#include "board/session/SessionServices.h"
#include "board/views/BlockView.h"
#include "board/views/GridUtils.h"
#include "board/views/GridView.h"
#include "framework/services/IMonoService.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "world/contexts/Contexts.h"
#include "world/meta/StatsData.h"

namespace {
constexpr const char* SwipeSound = "Sounds/Game/SWIPE";
constexpr const char* CanNotSwipeSound = "Sounds/Game/CAN_NOT_SWIPE";
constexpr const char* MergeSound = "Sounds/Game/MERGE";

BoardRules::Levels LevelsOf(const SessionData& data) {
    // Zero-filled: a cell without a block is 0 for the rules, whereas simulationBoard marks it
    // with -1.
    BoardRules::Levels levels{};
    for (int x = 0; x < BoardRules::kColumns && x < static_cast<int>(data.blocks.size()); ++x)
        for (int y = 0; y < BoardRules::kRows && y < static_cast<int>(data.blocks[x].size()); ++y)
            if (BlockView* b = data.blocks[x][y]) levels[x][y] = b->data.value;
    return levels;
}
}  // namespace

MoveBlocksController::MoveBlocksController(std::shared_ptr<SessionData> data)
    : metaContext(Contexts::sharedInstance().meta.get()), sessionData_(std::move(data)) {}

MoveBlocksController::~MoveBlocksController() = default;

void MoveBlocksController::Execute() {
    SessionData& data = *sessionData_;
    if (data.GetState() != SessionState::MOVE_CHECK) return;
    SetSimulationBoard(data);
    // Reset for each move, otherwise an earlier, longer move would stretch this one's delay.
    maxDuration = 0;
    // Copied, because TutorialComplete rewrites the stored state while it still compares against
    // this value.
    const std::string state = SessionMeta::Stats().tutorialState;
    // Refused before Simulate runs, so no block is left with a target that a later move would
    // carry out.
    if (TutorialCheck(state)) {
        data.SetState(SessionState::READY);
        return;
    }
    Simulate(data, data.lastMoveDirection);
    TutorialComplete(state);
    auto& services = SessionServices::Current();
    if (!MoveBlocks(data, data.lastMoveDirection)) {
        services.PlayAudio(CanNotSwipeSound, 1, 1);
        data.SetState(SessionState::READY);
        return;
    }
    services.PlayAudio(SwipeSound, 1, 1);
    data.SetState(SessionState::MOVING);
    std::weak_ptr<bool> alive = alive_;
    std::weak_ptr<SessionData> session = sessionData_;
    auto& hub = services.Mono();
    // Counted from the longest tween: if the farthest block travels three cells, this waits 0.3 +
    // 0.05 = 0.35 s, then the settle frames.
    hub.DelayedCall(maxDuration + SettleSeconds, [alive, session, &hub] {
        // Checked in both callbacks, because Destroy can come during either wait.
        if (alive.expired()) return;
        hub.DelayedCallByFrame(SettleFrames, [alive, session] {
            auto data = session.lock();
            if (alive.expired() || !data) return;
            data->SetState(SessionState::NEW_BLOCK);
        });
    });
}

void MoveBlocksController::Destroy() {
    alive_.reset();
    // Blocks in flight are in no grid cell, so this list is the only way to find them here. It is
    // emptied before the first Reset, and the loop walks its own copy.
    const std::vector<BlockView*> stopped = std::move(travelling);
    travelling.clear();
    for (BlockView* block : stopped) block->Reset();
}

void MoveBlocksController::SetSimulationBoard(SessionData& data) {
    simulationBoard.assign(data.blocks.size(), {});
    for (std::size_t x = 0; x < data.blocks.size(); ++x) {
        simulationBoard[x].assign(data.blocks[x].size(), -1);
        for (std::size_t y = 0; y < data.blocks[x].size(); ++y)
            if (BlockView* b = data.blocks[x][y]) simulationBoard[x][y] = b->data.value;
    }
}

void MoveBlocksController::Simulate(SessionData& data, MoveDirection direction) {
    // Planned from the live blocks, not from simulationBoard, which only receives the result. The
    // grid itself stays unchanged until MoveBlocks.
    const BoardRules::MovePlan plan = BoardRules::Simulate(LevelsOf(data), direction);
    for (const BoardRules::BlockMove& move : plan.moves) {
        BlockView* block = data.blocks[static_cast<std::size_t>(move.from.x)][static_cast<std::size_t>(move.from.y)];
        if (!block) continue;
        block->data.targetPosition = move.to;
        block->data.targetAction = move.merge ? BlockData::MERGE : BlockData::MOVE;
    }
    for (std::size_t x = 0; x < simulationBoard.size() && x < plan.result.size(); ++x)
        for (std::size_t y = 0; y < simulationBoard[x].size() && y < plan.result[x].size(); ++y)
            simulationBoard[x][y] = plan.result[x][y] == 0 ? -1 : plan.result[x][y];
}

bool MoveBlocksController::MoveBlocks(SessionData& data, MoveDirection direction) {
    const int columns = static_cast<int>(data.blocks.size());
    // The first column's length is used for all columns, so the grid has to be rectangular.
    const int rows = columns > 0 ? static_cast<int>(data.blocks[0].size()) : 0;
    // Blocks nearer the wall start first, so equal arrivals in one frame keep the wall's order.
    const bool ascending = direction == MoveDirection::LEFT || direction == MoveDirection::DOWN;
    bool moved = false;
    for (int i = 0; i < columns; ++i) {
        // With four columns, RIGHT and UP visit 3, 2, 1, 0, while LEFT and DOWN visit 0, 1, 2, 3.
        const int x = ascending ? i : columns - 1 - i;
        for (int j = 0; j < rows; ++j) {
            const int y = ascending ? j : rows - 1 - j;
            BlockView* block = data.blocks[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            // Relies on Arrive setting the target back to -1; a leftover target would start the
            // block again on the next swipe.
            if (!block || block->data.targetPosition.x == -1) continue;
            MoveBlock(data.blocks, x, y);
            moved = true;
        }
    }
    return moved;
}

void MoveBlocksController::MoveBlock(std::vector<std::vector<BlockView*>>& gridBlocks, int x, int y) {
    BlockView* block = gridBlocks[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
    const Platform::int2 target = block->data.targetPosition;
    const float dx = static_cast<float>(target.x - x), dy = static_cast<float>(target.y - y);
    // Time grows with distance, so blocks sharing a target land in order of nearness: going from
    // columns 0 and 1 to column 3 takes 0.3 s and 0.2 s.
    const float duration = SecondsPerCell * std::sqrt(dx * dx + dy * dy);
    maxDuration = std::max(maxDuration, duration);
    const Platform::float2 world = GridUtils::GetWorldPosition(target, sessionData_->grid->data);
    travelling.push_back(block);
    Platform::Tweening::Tweens::Move(block->transform(), {world.x, world.y, 0}, duration)
        ->SetEase(Easing::EaseType::QuadOut)
        ->OnComplete([this, block] { Arrive(block); });
    // Emptied at departure, so a block that arrives here later finds the cell free. Until Arrive,
    // this block is tracked only in travelling.
    gridBlocks[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = nullptr;
}

void MoveBlocksController::Arrive(BlockView* block) {
    travelling.erase(std::remove(travelling.begin(), travelling.end(), block), travelling.end());
    SessionData& data = *sessionData_;
    const Platform::int2 target = block->data.targetPosition;
    BlockView*& cell = data.blocks[static_cast<std::size_t>(target.x)][static_cast<std::size_t>(target.y)];
    // A merge needs a block already in the cell; if the cell is empty, the arriving block simply
    // settles there.
    if (block->data.targetAction == BlockData::MERGE && cell) {
        SessionServices::Current().PlayAudio(MergeSound, 1, 1);
        // Two blocks of level 3 leave one of level 4, and the score grows by Values[4]. The block
        // in the cell survives and the arriving one is reset.
        const std::int32_t level = cell->data.value + 1;
        SessionMeta::SetScore(SessionMeta::Score() + Constants::Game::Values[static_cast<std::size_t>(level)]);
        cell->SetValue(level, true);
        block->Reset();
        if (!data.hasMerge) data.hasMerge = true;
        return;
    }
    block->data.gridPosition = target;
    cell = block;
    // Marks the block as settled, so the next move skips it unless the plan gives it a new target.
    block->data.targetPosition = {-1, -1};
}

// The three steps ask for right, down and left in turn; in any other state every direction passes.
bool MoveBlocksController::TutorialCheck(const std::string& tutorialState) const {
    const MoveDirection d = sessionData_->lastMoveDirection;
    if (tutorialState == TutorialController::Swipe1) return d != MoveDirection::RIGHT;
    if (tutorialState == TutorialController::Swipe2) return d != MoveDirection::DOWN;
    if (tutorialState == TutorialController::Swipe3) return d != MoveDirection::LEFT;
    return false;
}

void MoveBlocksController::TutorialComplete(const std::string& tutorialState) {
    const MoveDirection d = sessionData_->lastMoveDirection;
    StatsData& stats = SessionMeta::Stats();
    GridView* grid = sessionData_->grid;
    // Stores the next step before the grid is told to disable the tutorial. Without a grid the
    // stored state is cleared instead of advancing.
    auto done = [&](bool& flag, const char* next) {
        stats.tutorialState = next;
        flag = true;
        if (grid) grid->DisableTutorial();
        else stats.tutorialState.clear();
    };
    if (tutorialState == TutorialController::Swipe1 && d == MoveDirection::RIGHT) done(stats.isStep1Completed, TutorialController::Swipe2);
    if (tutorialState == TutorialController::Swipe2 && d == MoveDirection::DOWN) done(stats.isStep2Completed, TutorialController::Swipe3);
    if (tutorialState == TutorialController::Swipe3 && d == MoveDirection::LEFT) done(stats.isStep3Completed, "");
}
