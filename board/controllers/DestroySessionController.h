// The teardown of a session: the last score and "game_end", every view back to its pool, and
// the saved row removed when the game was finished.
#pragma once

#include <memory>

#include "board/session/IController.h"

class SessionData;

class DestroySessionController : public IController {
public:
    explicit DestroySessionController(std::shared_ptr<SessionData> data) : sessionData_(std::move(data)) {}
    void Execute() override {}
    void Destroy() override;

private:
    std::shared_ptr<SessionData> sessionData_;
};
