// Performs a move in MOVE_CHECK: the lesson gate, the rules' simulation, one tween per moving
// block with its arrival (move or merge), the swipe sound, and NEW_BLOCK after the longest tween
// plus 0.05 s and two frames.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/record/MoveDirection.h"
#include "board/session/IController.h"

class BlockView;
class MetaContext;
class SessionData;

class MoveBlocksController : public IController {
public:
    static constexpr float SecondsPerCell = 0.1f;
    static constexpr float SettleSeconds = 0.05f;
    static constexpr float SettleFrames = 2.0f;

    explicit MoveBlocksController(std::shared_ptr<SessionData> data);
    ~MoveBlocksController() override;

    void Execute() override;
    // Stops the blocks still travelling without their arrivals and returns them to the pool, and
    // drops the pending NEW_BLOCK, so nothing of this move reaches a later game.
    void Destroy() override;

    void SetSimulationBoard(SessionData& data);
    void MoveRightSimulation(SessionData& data) { Simulate(data, MoveDirection::RIGHT); }
    void MoveLeftSimulation(SessionData& data) { Simulate(data, MoveDirection::LEFT); }
    void MoveUpSimulation(SessionData& data) { Simulate(data, MoveDirection::UP); }
    void MoveDownSimulation(SessionData& data) { Simulate(data, MoveDirection::DOWN); }
    bool MoveBlocks(SessionData& data, MoveDirection direction);
    void MoveBlock(std::vector<std::vector<BlockView*>>& gridBlocks, int x, int y);

    // True when an armed lesson step refuses the swipe.
    bool TutorialCheck(const std::string& tutorialState) const;
    void TutorialComplete(const std::string& tutorialState);

    // [column][row]: level, or -1 for an empty cell.
    std::vector<std::vector<int>> simulationBoard{{-1}};
    float maxDuration = 0.0f;
    MetaContext* metaContext = nullptr;
    // Blocks whose tween has not arrived yet.
    std::vector<BlockView*> travelling;

private:
    void Simulate(SessionData& data, MoveDirection direction);
    void Arrive(BlockView* block);

    std::shared_ptr<SessionData> sessionData_;
    // Reset on Destroy; the delayed calls of a move hold it weakly.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
