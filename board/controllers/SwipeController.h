// Turns the release of a finger into a swipe command and hands one command per frame to the
// session as its move direction.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/record/MoveDirection.h"
#include "board/session/IController.h"
#include "platform/core/Math.h"

class SessionData;
namespace Platform::Touch {
class Finger;
}

class SwipeController : public IController {
public:
    // Reference pixels and frames; every comparison is strict.
    static constexpr float DistanceThreshold = 100.0f;
    static constexpr float FrameThreshold = 100.0f;

    explicit SwipeController(std::shared_ptr<SessionData> data);
    ~SwipeController() override;

    void Execute() override;
    // Stops listening to the touch library.
    void Destroy() override;

    void OnFingerDown(Platform::Touch::Finger* finger);
    void OnFingerUpdate(Platform::Touch::Finger*) {}
    void OnFingerUp(Platform::Touch::Finger* finger);
    void OnGesture(const std::vector<Platform::Touch::Finger*>&) {}

    // "swipe_down", "swipe_right", "swipe_left", "swipe_up" for a slide in reference pixels over
    // a number of frames, or none.
    static std::optional<std::string> Classify(Platform::float2 diff, float frames);
    // Nullopt for an unknown command.
    static std::optional<MoveDirection> Direction(const std::string& command);

    std::deque<std::pair<std::string, int>> inputCommands;

private:
    bool Ready() const;
    void Unsubscribe();

    std::shared_ptr<SessionData> sessionData_;
    bool subscribed_ = false;
};
