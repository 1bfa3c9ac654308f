// The data-driven tutorial: flows loaded from "Tutorial/TutorialFlows", advanced by tutorial
// events, progress kept in the row "tutorial", each finished step reported to analytics, the
// current step shown through the tutorial panel. At most one flow runs at a time.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/services/AbstractService.h"
#include "platform/core/Event.h"
#include "platform/engine/Object.h"
#include "shell/tutorial/TutorialData.h"
#include "shell/tutorial/TutorialEventDispatcher.h"
#include "shell/tutorial/TutorialFlow.h"
#include "shell/tutorial/TutorialPanel.h"

class ITutorialPersistency;
class ITutorialAnalytics;

struct FlowEventArgs {
    std::string flowId;
};

class TutorialService : public Zelt::Framework::Services::AbstractService {
public:
    static constexpr const char* DisabledPreferenceKey = "tutorial_disabled";
    static constexpr const char* CanvasTag = "TutorialCanvas";

    TutorialService(std::shared_ptr<ITutorialPersistency> persistency, std::shared_ptr<ITutorialAnalytics> analytics);
    ~TutorialService() override;

    void OnInit() override;
    void OnDestroy() override;
    // Attaches the panel of the object tagged "TutorialCanvas" (called once the UI scene exists).
    void InitializePanel();

    // The dispatcher's any-listener. An event sent while another is being handled (from a step
    // change, a flow's start or end) waits until that one is done.
    void SendEvent(const std::string& id, const TutorialEventData* data);
    void GoToNextStep();
    bool IsFlowCompleted(const std::string& id) const;
    bool IsStepCompleted(const std::string& id) const;
    const TutorialData& GetTutorialData() const { return data; }
    void LoadCheckpoint();
    void SetCheckpoint(const std::string& flowId, const std::string& stepId);
    void SetFlowCompleted(const std::string& id);
    void SetStepCompleted(const std::string& id);

    bool IsEnabled() const { return isEnabled; }
    // False resets the running flow and hides its step; true initialises again any flow that was
    // reset, so it can start over.
    void IsEnabled(bool value);
    bool IsTutorialActive() const { return currentFlow != nullptr; }
    std::optional<std::string> CurrentFlowId() const;
    std::optional<std::string> CurrentStepId() const;

    // Developer commands "disable_tutorial" (also stores "tutorial_disabled" = 1, so later
    // launches stay off) and "next_tutorial_step" (nothing unless a flow is running).
    static void DisableTutorial();
    static void NextTutorialStep();

    const std::vector<std::shared_ptr<TutorialFlow>>& ActiveFlows() const { return activeFlows; }
    TutorialPanel* Panel() const { return tutorialPanel.Get(); }

    Platform::Event<TutorialService*, const StepChangedEventArgs&> StepChanged;
    Platform::Event<TutorialService*, const FlowEventArgs&> FlowStarted;
    Platform::Event<TutorialService*, const FlowEventArgs&> FlowEnded;

    TutorialData data;

private:
    void InitializeFlows();
    void HandleEvent(const std::string& id, const TutorialEventData* data);
    void FlowOnStepChanged(TutorialFlow* sender, const StepChangedEventArgs& e);
    void Unsubscribe();

    std::shared_ptr<ITutorialPersistency> persistency;
    std::shared_ptr<ITutorialAnalytics> analytics;
    std::vector<std::shared_ptr<TutorialFlow>> activeFlows;
    std::shared_ptr<TutorialFlow> currentFlow;
    Platform::Ref<TutorialPanel> tutorialPanel;
    bool isEnabled = true;
    bool listening = false;

    struct PendingEvent {
        std::string id;
        std::unique_ptr<TutorialEventData> data;
    };
    bool handlingEvent = false;
    std::deque<PendingEvent> pendingEvents;
};
