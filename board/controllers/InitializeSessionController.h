// Builds or restores the board when the session starts, lays the background tiles, frames the
// camera, and counts the session's frame time.
#pragma once

#include <memory>

#include "board/session/IController.h"

class SessionData;
struct GridData;

class InitializeSessionController : public IController {
public:
    static constexpr float CameraSizeMargin = 0.75f;

    explicit InitializeSessionController(std::shared_ptr<SessionData> data);
    void Execute() override;
    void Destroy() override {}

    void InitCamera(const GridData& gridData);

private:
    void CreateGrid();
    void NewGame();
    void LoadGame();
    void PlaceBlock(int x, int y, int level);

    std::shared_ptr<SessionData> sessionData_;
};
