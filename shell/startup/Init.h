// The boot scene's entry behaviour: registers the game's script functions, attaches the load
// funnel and runs the start-up machine, whose progress feeds the splash screen.
#pragma once

#include <memory>
#include <string>

#include "framework/fsm/FSM.h"
#include "framework/fsm/FSMProgression.h"
#include "platform/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "shell/startup/StartupState.h"

class SplashScreenViewModel;

namespace Platform {
class GameObject;
}

class Init : public Platform::Behaviour {
public:
    using Machine = Zelt::Framework::Fsm::FSM<StartupState, StartupStateEvent>;
    using Progression = Zelt::Framework::Fsm::FSMProgression<StartupState, StartupStateEvent>;

    // Raised once, when start-up ends, before the main popup is shown; the sender is the Init.
    // The event is StartupEvents::InitializationCompleted, which the services below listen to.
    static Platform::Event<Init*>& InitializationCompleted();

    // Set before the object is activated (Awake starts everything).
    SplashScreenViewModel* splashScreen = nullptr;
    Platform::GameObject* eventSystem = nullptr;

    void Awake() override;

    // The script functions and parse steps the configuration's texts need, in place before it
    // loads; start-up calls it, and so does anything that reads configuration without a boot.
    static void RegisterConfigurationReaders();

    // The machine and its tracker, for inspection; null before Awake.
    Machine* machine() const { return fsm_.get(); }
    Progression* progression() const { return progression_.get(); }
    // The error that stopped start-up, or empty.
    const std::string& startupError() const { return startupError_; }

private:
    void OnCompleted(Machine& machine);
    void OnProgression(Progression& progression, const Zelt::Framework::Fsm::FSMProgressionEventArgs& e);
    void ShowError(const std::string& message);

    std::unique_ptr<Machine> fsm_;
    std::unique_ptr<Progression> progression_;
    std::string startupError_;
};
