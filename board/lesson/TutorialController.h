// Arms the next step of the first-game lesson: the instruction under the board and the hand.
#pragma once

#include <memory>
#include <string>

#include "board/session/IController.h"

class MetaContext;
class SessionData;

class TutorialController : public IController {
public:
    // These ids are stored in the stats as tutorialState and compared by value, so the controller
    // and the hand must share them.
    static constexpr const char* Swipe1 = "swipe1";
    static constexpr const char* Swipe2 = "swipe2";
    static constexpr const char* Swipe3 = "swipe3";
    static constexpr const char* Step1Text = "Swipe right!";
    static constexpr const char* Step2Text = "Swipe down!";
    static constexpr const char* Step3Text = "Swipe left!";

    explicit TutorialController(std::shared_ptr<SessionData> data);
    void Execute() override;
    void Destroy() override {}

    // An empty state is no step, which is how the hand knows to stop.
    static bool IsStep(const std::string& state) { return state == Swipe1 || state == Swipe2 || state == Swipe3; }

    MetaContext* metaContext = nullptr;
    std::string tutorialState;

private:
    // Shared ownership keeps the session data alive as long as this controller.
    std::shared_ptr<SessionData> sessionData_;
};
