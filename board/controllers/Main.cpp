/*
 * Waits for start-up to complete, lets a few frames pass, then resumes the saved session or
 * creates an empty one and hands it to a new SessionController. A null from LoadSavedGame means
 * that a new game has to start. Teardown clears only the host's sessionData; the controller object
 * stays until the next start replaces it. Callbacks that can fire after this object is gone reach
 * it through weak references.
 */
#include "board/controllers/Main.h"

#include "board/controllers/BoardPrefabs.h"
#include "board/controllers/SessionController.h"
#include "board/record/SessionData.h"
#include "board/session/GameConstants.h"
#include "board/session/SessionServices.h"
#include "board/views/ObjectUtils.h"
#include "framework/logging/Dbg.h"
#include "framework/services/IMonoService.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "shell/services/StartupEvents.h"

using Zelt::Framework::Utils::Dbg;

Main::Main() = default;
Main::~Main() = default;

void Main::Awake() {
    current = this;
    // The board's templates come with the behaviour that uses them; ones already there stay.
    if (!Platform::Prefab::Find(ObjectUtils::GridPrefab) || !Platform::Prefab::Find(ObjectUtils::BlockPrefab)) {
        BoardPrefabs::Register();
    }
    Platform::Ref<Main> self(this);
    startupHandler_ = StartupEvents::InitializationCompleted().Add([self](Init*) {
        if (Main* main = self.Get()) main->OnInitializationCompleted();
    });
    sessionData = nullptr;
}

void Main::OnDestroy() {
    StartupEvents::InitializationCompleted().Remove(startupHandler_);
    // Cleared only while it still points here, so a newer host that has taken over stays current.
    if (current == this) current = nullptr;
}


void Main::OnInitializationCompleted() {
    // Weak again, because the object can be destroyed during the delay.
    Platform::Ref<Main> self(this);
    SessionServices::Current().Mono().DelayedCallByFrame(StartDelayFrames, [self] {
        if (Main* main = self.Get()) main->StartGame();
    });
}

std::optional<std::string> Main::CheckSavedGame(const SessionData& data) {
    const Platform::int2 size = Constants::Game::GRID_SIZE;
    const auto& levels = data.simplifiedGridBlocks;
    // The highest level is the last index of Values, so an accepted level can be used to look up
    // its value.
    const auto maxLevel = static_cast<std::int32_t>(Constants::Game::Values.size()) - 1;
    if (levels.size() != static_cast<std::size_t>(size.x)) {
        return "simplifiedGridBlocks has " + std::to_string(levels.size()) + " columns, expected " +
               std::to_string(size.x);
    }
    // Column count first, then each column's length before its cells: the first mismatch is
    // reported and no index leaves the board.
    for (std::size_t x = 0; x < levels.size(); ++x) {
        if (levels[x].size() != static_cast<std::size_t>(size.y)) {
            return "simplifiedGridBlocks column " + std::to_string(x) + " has " + std::to_string(levels[x].size()) +
                   " rows, expected " + std::to_string(size.y);
        }
        for (std::size_t y = 0; y < levels[x].size(); ++y) {
            const std::int32_t level = levels[x][y];
            if (level < 0 || level > maxLevel) {
                return "simplifiedGridBlocks[" + std::to_string(x) + "][" + std::to_string(y) + "] is " +
                       std::to_string(level) + ", expected 0 to " + std::to_string(maxLevel);
            }
        }
    }
    return std::nullopt;
}

std::shared_ptr<SessionData> Main::LoadSavedGame() {
    std::shared_ptr<SessionData> saved;
    try {
        saved = SessionServices::Current().LoadSessionData();
    } catch (const std::exception& e) {
        Dbg::LogError(std::string("The saved game cannot be read, a new game starts: ") + e.what());
        SessionServices::Current().KeepSavedGameAside();
        return nullptr;
    }
    if (saved && saved->hasActiveGame) {
        if (IsFinished(saved->GetState())) {
            // Over is over, whatever the flag says: it is not resumed.
            Dbg::LogWarning("The saved game is over although marked active; a new game starts");
            return nullptr;
        }
        if (auto problem = CheckSavedGame(*saved)) {
            Dbg::LogError("The saved game is damaged, a new game starts: session_data." + *problem);
            SessionServices::Current().KeepSavedGameAside();
            return nullptr;
        }
    }
    // Reached with null, with a record that has no active game and was therefore not checked, or
    // with an active game that passed both checks.
    return saved;
}

void Main::StartGame() {
    if (sessionData) DestroyGame();
    sessionData = LoadSavedGame();
    SessionServices::Current().ShowIngamePopup();
    if (!sessionData) sessionData = std::make_shared<SessionData>();
    // Reset first, because the assignment alone would build the new controller while the old one
    // still exists.
    sessionController.reset();
    sessionController = std::make_unique<SessionController>(sessionData);
}

void Main::DestroyGame() {
    if (!sessionData || !sessionController) return;
    sessionController->Destroy();
    // The controller holds its own shared pointer, so the data lives on until that controller is
    // replaced.
    sessionData = nullptr;
}
