/*
 * Ends a session in a fixed order: report, return the views, drop the references, then decide
 * about the saved row. The work is all in Destroy; Execute does nothing.
 */
#include "board/controllers/DestroySessionController.h"

#include "board/controllers/Main.h"
#include "board/record/SessionData.h"
#include "board/session/SessionMeta.h"
#include "board/session/SessionServices.h"
#include "board/views/BlockView.h"
#include "board/views/GridView.h"
#include "world/meta/StatsData.h"

void DestroySessionController::Destroy() {
    SessionData& data = *sessionData_;
    auto& services = SessionServices::Current();
    // Stored before the end event, which is sent with this data.
    data.lastScore = SessionMeta::Score();
    services.SendEndEvent(data);
    for (auto& column : data.blocks)
        for (BlockView*& block : column)
            if (block) {
                block->Reset();
                // Cleared so that the session keeps no pointer to a view that may be reused.
                block = nullptr;
            }
    if (data.grid) {
        data.grid->ResetGridBlocks();
        data.grid->Reset();
        data.grid = nullptr;
    }
    data.hasActiveGame = false;
    // An armed lesson step belongs to this board; the next game arms it again if unfinished.
    SessionMeta::Stats().tutorialState.clear();
    // Main may already hold a newer session, which must stay.
    if (Main* main = Main::Instance(); main && main->sessionData == sessionData_) main->sessionData = nullptr;
    // An unfinished game keeps its row, so it can be resumed.
    if (IsFinished(data.GetState())) services.RemoveSessionData(false);
}
