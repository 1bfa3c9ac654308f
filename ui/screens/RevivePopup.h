// A game-over alternative: a five-second count-down with a rewarded ad that continues the game.
// Nothing in the game shows it yet.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Reflection.h"
#include "ui/framework/UIPopup.h"

class SessionData;

class RevivePopup : public Zelt::UI::UIPopup<> {
public:
    static constexpr float CountDownSeconds = 5.2f;

    float timer = CountDownSeconds;
    std::shared_ptr<SessionData> sessionData;
    std::string timerText;  // published as "timerText"
    bool isCountDown = false;
    bool isRewardedWatched = false;

    void Update() override;
    void Disappear();
    void OnRewardedWatch();
    void OnComplete();

    TESSERA_REFLECT_MEMBERS(RevivePopup, TESSERA_FIELD(timerText))
    TESSERA_REFLECTED_TYPE()

protected:
    void OnBeforeAppear() override;
    void OnAfterDisappear() override;
};
