/*
 * Closes a finished game: the last score is stored and the save made before the EndSession flag is
 * raised, so code reacting to the flag finds both done.
 */
#include "board/controllers/SessionEndController.h"

#include "board/record/SessionData.h"
#include "board/session/SessionMeta.h"
#include "board/session/SessionServices.h"
#include "world/contexts/Contexts.h"
#include "world/meta/StatsData.h"

void SessionEndController::Execute() {
    SessionData& data = *sessionData_;
    auto& meta = *Contexts::sharedInstance().meta;
    // A flag that is still set postpones the end until it is cleared.
    if (ended_ || data.GetState() != SessionState::GAME_OVER || meta.isEndSession()) return;
    ended_ = true;
    SessionMeta::Stats().lastScore = SessionMeta::Score();
    auto& services = SessionServices::Current();
    services.PlayAudio("Sounds/Game/GAME_OVER", 1, 1);
    services.SaveSessionData(data, true);
    meta.isEndSession(true);
}
