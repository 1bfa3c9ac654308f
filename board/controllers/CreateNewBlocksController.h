// Places the next block in NEW_BLOCK: a random empty cell, a 3 (one in four a 6 after the
// game's first merge), the lesson's scripted spawns, and its face added to the score.
#pragma once

#include <memory>

#include "board/session/IController.h"
#include "platform/core/Math.h"

class MetaContext;
class SessionData;

class CreateNewBlocksController : public IController {
public:
    static constexpr float PopInSeconds = 0.2f;

    explicit CreateNewBlocksController(std::shared_ptr<SessionData> data);
    void Execute() override;
    void Destroy() override {}

    MetaContext* metaContext = nullptr;

private:
    std::shared_ptr<SessionData> sessionData_;
};
