// In SESSION_CHECK: READY while a move is possible, else GAME_OVER; then the game is saved
// (a finished one removes its row).
#pragma once

#include <memory>

#include "board/session/IController.h"

class SessionData;

class SessionCheckController : public IController {
public:
    explicit SessionCheckController(std::shared_ptr<SessionData> data) : sessionData_(std::move(data)) {}
    void Execute() override;
    void Destroy() override {}

    // False when no cell is empty and no two neighbours can merge.
    bool CanMove() const;

private:
    std::shared_ptr<SessionData> sessionData_;
};
