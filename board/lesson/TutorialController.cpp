/*
 * Picks the first unfinished lesson step, records it in the stats and has the grid show its text.
 */
#include "board/lesson/TutorialController.h"

#include "board/record/SessionData.h"
#include "board/session/SessionMeta.h"
#include "board/views/GridView.h"
#include "world/contexts/Contexts.h"
#include "world/meta/StatsData.h"

TutorialController::TutorialController(std::shared_ptr<SessionData> data)
    : metaContext(Contexts::sharedInstance().meta.get()), sessionData_(std::move(data)) {}

void TutorialController::Execute() {
    StatsData& stats = SessionMeta::Stats();
    // A step already armed stays until its state is cleared, so repeated calls do not restart the
    // animation.
    if (!stats.tutorialState.empty()) return;
    GridView* grid = sessionData_->grid;
    const char* state = nullptr;
    const char* text = nullptr;
    if (!stats.isStep1Completed) {
        state = Swipe1;
        text = Step1Text;
    } else if (!stats.isStep2Completed) {
        state = Swipe2;
        text = Step2Text;
    } else if (!stats.isStep3Completed) {
        state = Swipe3;
        text = Step3Text;
    }
    if (!state) return;
    // Armed even without a grid; only the text animation depends on one.
    stats.tutorialState = state;
    if (grid) grid->AnimateTutorial(text);
}
