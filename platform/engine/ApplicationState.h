// The engine's side of Application (not for game code).
#pragma once

#include <filesystem>

#include "platform/core/Event.h"

namespace Platform {

struct ApplicationState {
    static ApplicationState& Get();
    // Everything but the data directory back to start values.
    static void Reset();

    bool playing = true;
    bool focused = true;
    bool paused = false;
    bool batchMode = true;
    int targetFrameRate = 60;
    bool quitRequested = false;
    bool quitDone = false;
    int exitCode = 0;
    std::filesystem::path dataDir;
    Event<> quitting;
    Event<bool> focusChanged;
    Event<bool> pauseChanged;
};

}  // namespace Platform
