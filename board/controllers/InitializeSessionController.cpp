/*
 * Sets up a session's board, and does so in the constructor: the grid is ready, or known to be
 * absent, before the first Execute, which only adds up playing time. hasActiveGame chooses between
 * restoring saved levels and starting afresh; both paths go through CreateGrid and then
 * PlaceBlock, which needs the grid and the table made there. The camera is fitted to the grid
 * last.
 */
#include "board/controllers/InitializeSessionController.h"

#include <string>

#include "board/record/SessionData.h"
#include "board/session/GameConstants.h"
#include "board/session/SessionMeta.h"
#include "board/session/SessionServices.h"
#include "board/views/BlockView.h"
#include "board/views/GridUtils.h"
#include "board/views/GridView.h"
#include "board/views/ObjectUtils.h"
#include "framework/logging/Dbg.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "world/contexts/Contexts.h"
#include "world/meta/StatsData.h"

using Zelt::Framework::Utils::Dbg;

InitializeSessionController::InitializeSessionController(std::shared_ptr<SessionData> data)
    : sessionData_(std::move(data)) {
    // Whatever ended or armed the last game is not this one's: a restart after a game over, or a
    // teardown during the lesson, starts clean however it was asked for.
    Contexts::sharedInstance().meta->isEndSession(false);
    // Has to come before NewGame or LoadGame, so that neither starts with a leftover lesson step.
    SessionMeta::Stats().tutorialState.clear();
    if (sessionData_->hasActiveGame) LoadGame();
    else NewGame();
    // Creating the grid can yield none; indicators and camera are then skipped.
    if (sessionData_->grid) {
        sessionData_->grid->SetGridIndicatorBlocks();
        InitCamera(sessionData_->grid->data);
    }
}

void InitializeSessionController::Execute() { sessionData_->duration += Platform::Time::deltaTime(); }

void InitializeSessionController::CreateGrid() {
    GridData gridData;
    gridData.gridSize = Constants::Game::GRID_SIZE;
    gridData.tileSize = Constants::Game::TILE_SIZE;
    gridData.spacing = Constants::Game::SPACING;
    gridData.origin = Constants::Game::ORIGIN;
    const auto columns = static_cast<std::size_t>(gridData.gridSize.x);
    const auto rows = static_cast<std::size_t>(gridData.gridSize.y);
    // Indexed as [column][row] and filled with null, where null means an empty cell.
    gridData.blocks.assign(columns, std::vector<BlockView*>(rows));
    sessionData_->grid = ObjectUtils::CreateGrid(gridData);
    // A second table of the same shape: this one holds the playing blocks, which PlaceBlock writes
    // and the search for an empty cell reads.
    sessionData_->blocks.assign(columns, std::vector<BlockView*>(rows));
}

// x and y must lie inside the grid, since they are not checked here. An occupied cell would have
// its pointer overwritten without the old view being reset.
void InitializeSessionController::PlaceBlock(int x, int y, int level) {
    if (!sessionData_->grid) return;
    const GridData& gridData = sessionData_->grid->data;
    BlockView* view = ObjectUtils::CreateBlock(BlockData(level, {x, y}), gridData, sessionData_->grid->transform(), false);
    if (!view) return;
    const Platform::float2 world = GridUtils::GetWorldPosition({x, y}, gridData);
    view->transform()->position({world.x, world.y, 0});
    sessionData_->blocks[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = view;
}

void InitializeSessionController::NewGame() {
    Dbg::Log("New game");
    CreateGrid();
    StatsData& stats = SessionMeta::Stats();
    stats.lastScore = 0;
    SessionMeta::SetScore(0);
    // Taken before the counter moves on: with gameIndex 7 this game and its start event carry 7,
    // and the stats then hold 8 for the next one.
    sessionData_->sessionGameIndex = stats.gameIndex;
    sessionData_->hasActiveGame = true;
    SessionServices::Current().SendStartEvent(*sessionData_, "start");
    stats.gameIndex += 1;
    // The lesson's first step needs the two 3s in the top corners.
    if (!stats.isStep1Completed) {
        PlaceBlock(0, 3, 1);
        PlaceBlock(3, 3, 1);
        // The lesson's opening is complete with these two, so the random blocks are left out.
        return;
    }
    // PlaceBlock records the first block before the second cell is drawn, so the two cannot land
    // on the same cell.
    for (int i = 0; i < 2; ++i) {
        const Platform::int2 cell = GridUtils::GetRandomAvailablePosition(*sessionData_);
        if (cell.x >= 0) PlaceBlock(cell.x, cell.y, 1);
    }
}

void InitializeSessionController::LoadGame() {
    Dbg::Log("Load game");
    // Rows are written only in READY; a resumed game always starts there.
    sessionData_->state = SessionState::READY;
    CreateGrid();
    const Platform::int2 size = Constants::Game::GRID_SIZE;
    const auto& levels = sessionData_->simplifiedGridBlocks;
    // Limited by both the grid and the saved data: missing columns or rows stay empty, and surplus
    // ones are ignored.
    for (int x = 0; x < size.x && x < static_cast<int>(levels.size()); ++x) {
        const auto& column = levels[static_cast<std::size_t>(x)];
        for (int y = 0; y < size.y && y < static_cast<int>(column.size()); ++y) {
            const int level = column[static_cast<std::size_t>(y)];
            // Level 0 marks an empty cell in the saved levels.
            if (level != 0) PlaceBlock(x, y, level);
        }
    }
    // Sent once the blocks are back in place; the hasActiveGame flag that led here is still set.
    SessionServices::Current().SendStartEvent(*sessionData_, "resume");
}

void InitializeSessionController::InitCamera(const GridData& gridData) {
    const float size = static_cast<float>(Constants::Game::GRID_SIZE.x) + CameraSizeMargin;
    Dbg::Log(size);
    // Stored before the entity check, so the session has its camera even when the entity is
    // missing and the setup below is skipped.
    sessionData_->camera = Platform::Camera::main();
    GameEntity* cameraEntity = Contexts::sharedInstance().game->cameraEntity();
    if (!cameraEntity) {
        Dbg::LogWarning("No camera entity: the board camera is not set up");
        return;
    }
    const Platform::float2 board = GridUtils::GetBoardSize(gridData.gridSize, gridData.tileSize, gridData.spacing);
    cameraEntity->ReplaceCameraBounds(Bounds({0, 2, 0}, {22, 24, 0}), MinMax(1, 30));
    // Half the board's width less half a tile: a board 4 wide with tiles of 1 puts the camera at x
    // = 1.5. The z of -10 keeps it off the blocks' plane at z = 0.
    cameraEntity->ReplacePosition({board.x / 2 - gridData.tileSize.x / 2, board.y / 2, -10});
    cameraEntity->ReplaceOrtographicSize(size);
}
