// The end of a game, once: the last score, the game-over sound, the row removed, and the Meta
// EndSession flag that the in-game screen reacts to.
#pragma once

#include <memory>

#include "board/session/IController.h"

class SessionData;

class SessionEndController : public IController {
public:
    explicit SessionEndController(std::shared_ptr<SessionData> data) : sessionData_(std::move(data)) {}
    void Execute() override;
    void Destroy() override {}

private:
    std::shared_ptr<SessionData> sessionData_;
    // The screen clears the flag while the state stays GAME_OVER; the end is still handled once.
    bool ended_ = false;
};
