#pragma once

#include "framework/fsm/FSMState.h"
#include "shell/startup/StartupState.h"
#include <functional>
#include <string>

class LoadPlayerDataStartupState : public Zelt::Framework::Fsm::FSMState<StartupState, StartupStateEvent> {
public:
    void OnEnter() override;
    // Appends the funnel step "LoadPlayerDataStartupState".
    void OnExit() override;

    // Start-ups shorter than this (real seconds since launch) wait WaitSeconds more.
    static constexpr float ShortStartupSeconds = 3.25f;
    static constexpr float WaitSeconds = 0.35f;

    // Shows a save error to the player (the splash screen); may be empty.
    std::function<void(const std::string&)> showError;
};
