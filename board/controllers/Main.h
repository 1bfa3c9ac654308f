// The session host that starts and tears down board games and owns their controllers; views
// read the running session through SessionHost::Current().
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "board/controllers/SessionController.h"
#include "board/session/SessionHost.h"
#include "platform/core/Event.h"

class SessionData;

class Main : public SessionHost {
public:
    static constexpr float StartDelayFrames = 5.0f;

    // Null while no Main lives.
    static Main* Instance() { return static_cast<Main*>(current); }

    Main();
    ~Main() override;

    // Registers "Prefabs/Grid" and "Prefabs/Block" when they are not there yet.
    void Awake() override;
    void OnDestroy() override;

    // Start-up has completed: the first game starts 5 frames later.
    void OnInitializationCompleted();
    // Resumes the saved game or starts a new one. A running game is torn down first.
    void StartGame();
    // Nothing when no game runs.
    void DestroyGame();

    // Why a saved game cannot be resumed (its board is not 4 x 4, or a cell is outside 0 to 14),
    // or nullopt when it can.
    static std::optional<std::string> CheckSavedGame(const SessionData& data);

    // Kept after a teardown until the next game starts.
    std::unique_ptr<SessionController> sessionController;

private:
    std::shared_ptr<SessionData> LoadSavedGame();

    // The start-up event is static and an engine reset destroys objects silently, so the
    // handler holds a weak reference rather than this.
    Platform::DelegateKey startupHandler_{};
};
