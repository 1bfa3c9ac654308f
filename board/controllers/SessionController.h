// Runs the eight controllers of one session, in a fixed order, once per frame on the hub.
#pragma once

#include <memory>
#include <vector>

#include "board/session/IController.h"

class SessionData;

class SessionController : public IController {
public:
    // Building the first controller builds the board, so it stands before the first pass.
    explicit SessionController(std::shared_ptr<SessionData> data);
    ~SessionController() override;

    // An exception from a controller ends this pass and goes on to the hub.
    void Execute() override;
    // Every controller's Destroy in order, then the update listener is removed.
    void Destroy() override;

    std::vector<std::unique_ptr<IController>> controllers;
    std::shared_ptr<SessionData> sessionData;

private:
    bool listening_ = false;
};
