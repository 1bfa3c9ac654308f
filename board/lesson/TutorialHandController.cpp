/*
 * Polls the armed lesson step every frame and plays the matching hand stroke over the board.
 * isAnimating is the link between frames: StartStroke sets it, the tween's completion clears it,
 * and the next Update starts the stroke again. When no step is armed, StopStroke ends the motion.
 */
#include "board/lesson/TutorialHandController.h"

#include "board/lesson/TutorialController.h"
#include "board/record/SessionData.h"
#include "board/session/SessionHost.h"
#include "framework/logging/Dbg.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "world/contexts/Contexts.h"

using Platform::float3;
using Zelt::Framework::Utils::Dbg;

namespace {
std::string Text(float3 p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}
}  // namespace

void TutorialHandController::Awake() { metaContext = Contexts::sharedInstance().meta.get(); }

void TutorialHandController::Update() {
    // Missing stats read as an empty state, which stops the hand.
    const std::string state =
        metaContext && metaContext->hasStats() && metaContext->stats()->data ? metaContext->stats()->data->tutorialState
                                                                              : std::string();
    if (TutorialController::IsStep(state)) {
        if (!isAnimating) StartStroke(state);
    } else {
        StopStroke();
    }
}

void TutorialHandController::StartStroke(const std::string& state) {
    // Returning before the flag is set means Update tries again each frame until a hand is
    // assigned.
    if (!hand) return;
    isAnimating = true;
    float3 c{};
    SessionHost* host = SessionHost::Current();
    // Without a session camera the stroke is laid out around the origin.
    if (host && host->sessionData && host->sessionData->camera) c = host->sessionData->camera->transform()->position();
    float3 start, end;
    if (state == TutorialController::Swipe1) {
        // Strokes are placed relative to the camera: with it at (0, 5), this one runs from (-2, 2)
        // to (2, 2).
        start = {c.x - 2, c.y - 3, 0};
        end = {c.x + 2, c.y - 3, 0};
        Dbg::Log(Text(start) + " " + Text(end));
    } else if (state == TutorialController::Swipe2) {
        start = {c.x, c.y + 2, 0};
        end = {c.x, c.y - 2, 0};
    } else {
        // Only Swipe3 is left here, since Update passes nothing but known steps.
        start = {c.x + 2, c.y - 3, 0};
        end = {c.x - 2, c.y - 3, 0};
    }
    hand->SetActive(true);
    Platform::Transform* t = hand->transform();
    t->localScale({HandScale, HandScale, HandScale});
    t->position(start);
    Platform::Tweening::Tweens::Move(t, end, StrokeSeconds)->OnComplete([this] { isAnimating = false; });
}

void TutorialHandController::StopStroke() {
    // Cleared here as well, so a stroke cut short does not block the next one.
    isAnimating = false;
    Platform::Tweening::Tweens::Kill(transform());
    if (hand) Platform::Tweening::Tweens::Kill(hand->transform());
}
