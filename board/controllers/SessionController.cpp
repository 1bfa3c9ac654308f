/*
 * Builds the controllers of one session around a single shared SessionData and runs them from the
 * hub's update. They work together through the session state, so their place in the list decides
 * what is handled within the same pass. A swipe that sets MOVE_CHECK is picked up by
 * MoveBlocksController further down the list, and a GAME_OVER from SessionCheckController reaches
 * SessionEndController in the same frame.
 */
#include "board/controllers/SessionController.h"

#include "board/controllers/CreateNewBlocksController.h"
#include "board/controllers/DestroySessionController.h"
#include "board/controllers/InitializeSessionController.h"
#include "board/controllers/MoveBlocksController.h"
#include "board/controllers/SessionCheckController.h"
#include "board/controllers/SessionEndController.h"
#include "board/controllers/SwipeController.h"
#include "board/lesson/TutorialController.h"
#include "board/record/SessionData.h"
#include "board/session/MiniBus.h"
#include "board/session/SessionServices.h"
#include "board/views/BlockView.h"
#include "framework/services/IMonoService.h"

namespace {
void PublishState(SessionData&, SessionState state) {
    MiniBus::PublishGameEvent(GameEvent::SESSION_STATE_CHANGED,
                              {{"state", Platform::Value(static_cast<std::int32_t>(state))}});
}
}  // namespace

SessionController::SessionController(std::shared_ptr<SessionData> data) : sessionData(std::move(data)) {
    // Both hooks are static members of SessionData, shared by all sessions. They are set before
    // the first controller is built, so they are in place while the board is created.
    SessionData::onStateChanged = &PublishState;
    SessionData::blockLevel = [](const BlockView& view) { return view.data.value; };
    controllers.push_back(std::make_unique<InitializeSessionController>(sessionData));
    controllers.push_back(std::make_unique<SwipeController>(sessionData));
    controllers.push_back(std::make_unique<CreateNewBlocksController>(sessionData));
    controllers.push_back(std::make_unique<MoveBlocksController>(sessionData));
    controllers.push_back(std::make_unique<SessionCheckController>(sessionData));
    controllers.push_back(std::make_unique<SessionEndController>(sessionData));
    controllers.push_back(std::make_unique<TutorialController>(sessionData));
    controllers.push_back(std::make_unique<DestroySessionController>(sessionData));
    // Registered last, so the hub cannot call Execute on a half-filled list, and a constructor
    // that throws leaves no listener behind.
    SessionServices::Current().Mono().AddUpdateListener(
        Zelt::Framework::Services::Mono::Listener::Bind<&SessionController::Execute>(this));
    listening_ = true;
}

SessionController::~SessionController() {
    // Destroy clears the flag, so the listener is not removed a second time here.
    if (!listening_) return;
    // At shutdown the hub may already be gone, and with it every listener.
    try {
        SessionServices::Current().Mono().RemoveUpdateListener(
            Zelt::Framework::Services::Mono::Listener::Bind<&SessionController::Execute>(this));
    } catch (const std::exception&) {
    }
}

void SessionController::Execute() {
    for (auto& controller : controllers) controller->Execute();
}

void SessionController::Destroy() {
    for (auto& controller : controllers) controller->Destroy();
    // A repeated call reaches the controllers again but skips the removal.
    if (listening_) {
        SessionServices::Current().Mono().RemoveUpdateListener(
            Zelt::Framework::Services::Mono::Listener::Bind<&SessionController::Execute>(this));
        listening_ = false;
    }
}
