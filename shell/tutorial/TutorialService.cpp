/*
 * Runs authored flows from the stream of tutorial events. Start-up loads progress before the
 * flows, because finished one-time flows are left out, and then listens to the dispatcher. An
 * event goes to the current flow, or else to the ready flows in order until one starts. Step
 * changes come back through FlowOnStepChanged, which reports, saves and shows them. The panel is
 * attached by a separate call, which has to come before the first step is to be shown.
 */
#include "shell/tutorial/TutorialService.h"

#include <algorithm>

#include "devtools/entries/ConsoleEntries.h"
#include "framework/logging/Dbg.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "shell/services/GameServices.h"
#include "shell/tutorial/TutorialAnalytics.h"
#include "shell/tutorial/TutorialFlows.h"
#include "shell/tutorial/TutorialPanel.h"
#include "shell/tutorial/TutorialPersistency.h"

using Zelt::Framework::Services::ServiceStatus;
using Zelt::Framework::Utils::Dbg;

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

TutorialService::TutorialService(std::shared_ptr<ITutorialPersistency> persistency,
                                 std::shared_ptr<ITutorialAnalytics> analytics)
    : persistency(std::move(persistency)), analytics(std::move(analytics)) {}

TutorialService::~TutorialService() { Unsubscribe(); }

void TutorialService::OnInit() {
    // A missing preference reads as 0, so the tutorial is on unless exactly 1 was stored.
    isEnabled = Platform::PlayerPrefs::GetInt(DisabledPreferenceKey, 0) != 1;
    try {
        data = persistency ? persistency->Load() : TutorialData{};
    } catch (const std::exception& e) {
        // A damaged progress row must not stop the game; the tutorial starts from the beginning.
        Dbg::LogError(std::string("Tutorial progress cannot be read, starting over: ") + e.what());
        data = {};
    }
    InitializeFlows();
    TutorialEventDispatcher::AddAnyEventListener(
        TutorialEventDispatcher::EventDispatchAction::Bind<&TutorialService::SendEvent>(this));
    listening = true;
    Status = ServiceStatus::INITIALIZED;
}

void TutorialService::OnDestroy() {
    Unsubscribe();
    Status = ServiceStatus::DESTROYED;
}

void TutorialService::Unsubscribe() {
    if (listening) {
        TutorialEventDispatcher::RemoveAnyEventListener(
            TutorialEventDispatcher::EventDispatchAction::Bind<&TutorialService::SendEvent>(this));
        listening = false;
    }
    // Flows are shared and may outlive this service, so none may keep a handler bound to it.
    for (auto& flow : activeFlows) flow->StepChanged.Remove<&TutorialService::FlowOnStepChanged>(this);
}

void TutorialService::InitializeFlows() {
    activeFlows.clear();
    auto text = Platform::Resources::LoadText(TutorialFlows::ResourcePath);
    if (!text) {
        Dbg::LogError(std::string("Tutorial flows \"") + TutorialFlows::ResourcePath + "\" not found; no tutorial runs");
        return;
    }
    TutorialFlows asset;
    try {
        asset = TutorialFlows::Parse(*text);
    } catch (const std::exception& e) {
        Dbg::LogError(std::string(e.what()) + "; no tutorial runs");
        return;
    }
    for (const auto& problem : asset.Problems()) Dbg::LogWarning(problem);
    for (auto& entry : asset.flows) {
        auto& flow = entry.flow;
        if (!flow) continue;
        if (flow->oneTime && Contains(data.completedFlows, flow->flowId)) continue;
        // Reset drops the step groups and Initialize builds them, so the two cannot be swapped.
        flow->Reset();
        flow->Initialize();
        activeFlows.push_back(flow);
        flow->StepChanged.Add<&TutorialService::FlowOnStepChanged>(this);
    }
}

void TutorialService::InitializePanel() {
    try {
        Platform::GameObject* canvas = Platform::GameObject::FindWithTag(CanvasTag);
        if (!canvas) {
            Dbg::LogError(std::string("No object with the tag \"") + CanvasTag + "\" was found; tutorial steps are not shown");
            return;
        }
        auto* panel = canvas->GetComponent<TutorialPanel>();
        // A panel already on the canvas is reused, so a second call adds no duplicate.
        if (!panel) panel = canvas->AddComponent<TutorialPanel>();
        tutorialPanel = panel;
    } catch (const std::exception& e) {
        Platform::Log::Exception(e);
    }
}

// The outermost call handles its event and then drains the queue in arrival order, while nested
// calls just append to it. A queued payload is cloned, because the sender's object need not
// outlive the nested call.
void TutorialService::SendEvent(const std::string& id, const TutorialEventData* payload) {
    if (!isEnabled) return;
    if (handlingEvent) {
        // Sent from inside a step change (a step that opens a popup, a click that ends the flow):
        // handled once that change is over, so the outer event cannot overwrite what it did.
        pendingEvents.push_back({id, payload ? payload->Clone() : nullptr});
        return;
    }
    handlingEvent = true;
    // Clears the flag and the queue on every way out, including an exception; a flag left set
    // would make all later events queue up unhandled.
    struct Handling {
        TutorialService& service;
        ~Handling() {
            service.handlingEvent = false;
            service.pendingEvents.clear();
        }
    } handling{*this};
    HandleEvent(id, payload);
    // Handling an event may switch the tutorial off, so this is checked each round; whatever is
    // still queued is then dropped by the guard.
    while (!pendingEvents.empty() && isEnabled) {
        PendingEvent next = std::move(pendingEvents.front());
        pendingEvents.pop_front();
        HandleEvent(next.id, next.data.get());
    }
}

void TutorialService::HandleEvent(const std::string& id, const TutorialEventData* payload) {
    if (currentFlow) {
        auto flow = currentFlow;  // the flow may leave the active list below
        flow->SendEvent(id, payload);
        if (flow->IsRunning()) return;
        const std::string flowId = flow->FlowId();
        SetFlowCompleted(flowId);
        // A one-time flow leaves the list so it cannot start again; a repeatable one stays listed
        // and subscribed.
        if (flow->oneTime) {
            flow->StepChanged.Remove<&TutorialService::FlowOnStepChanged>(this);
            activeFlows.erase(std::remove(activeFlows.begin(), activeFlows.end(), flow), activeFlows.end());
        }
        // Cleared before FlowEnded is raised, so its listeners see no active tutorial. The event
        // that ended the flow is not offered to other flows.
        currentFlow = nullptr;
        FlowEnded.Invoke(this, FlowEventArgs{flowId});
        return;
    }
    const auto flows = activeFlows;  // a starting step may change the list
    for (auto& flow : flows) {
        // An empty requirement list counts as ready, because all_of is true for an empty range. A
        // flow that requires two others is passed over while just one of them is completed.
        bool ready = std::all_of(flow->requiredFlows.begin(), flow->requiredFlows.end(),
                                 [&](const std::string& required) { return Contains(data.completedFlows, required); });
        if (!ready) continue;
        flow->SendEvent(id, payload);
        if (!flow->IsRunning()) continue;
        currentFlow = flow;
        FlowStarted.Invoke(this, FlowEventArgs{flow->FlowId()});
        return;
    }
}

void TutorialService::FlowOnStepChanged(TutorialFlow* sender, const StepChangedEventArgs& e) {
    if (e.previousStep && analytics) {
        // A step change raised while a flow is starting arrives before currentFlow is set, hence
        // the fallback to the sender. The reported index is two below nextStepIndex, so 3 gives 1.
        const TutorialFlow* flow = currentFlow ? currentFlow.get() : sender;
        analytics->SendTutorialStepEvent(flow->FlowId(), e.previousStep->id, flow->nextStepIndex - 2);
    }
    // Progress is saved before the panel runs any step component, so an exception thrown by one of
    // them does not lose it.
    if (e.previousStep) SetStepCompleted(e.previousStep->id);
    if (e.newStep && e.newStep->isCheckpoint) SetCheckpoint(sender->FlowId(), e.newStep->id);
    if (auto* panel = tutorialPanel.Get()) {
        panel->ShowStep(e.newStep);
    } else {
        Dbg::LogError("Tutorial started before tutorial panel initialization!");
    }
    StepChanged.Invoke(this, e);
}

void TutorialService::GoToNextStep() {
    if (currentFlow && currentFlow->IsRunning()) currentFlow->GoToNextStep();
}

bool TutorialService::IsFlowCompleted(const std::string& id) const { return Contains(data.completedFlows, id); }
bool TutorialService::IsStepCompleted(const std::string& id) const { return Contains(data.completedSteps, id); }

void TutorialService::LoadCheckpoint() {
    const auto& flowId = data.checkpoint.flowId;
    if (!flowId || flowId->empty()) return;
    // A one-time flow that has since been completed is no longer in this list, so its old
    // checkpoint resumes nothing.
    for (auto& flow : activeFlows) {
        if (flow->FlowId() != *flowId) continue;
        flow->LoadCheckpoint(data.checkpoint.stepId.value_or(""));
        if (flow->IsRunning()) {
            currentFlow = flow;
            FlowStarted.Invoke(this, FlowEventArgs{flow->FlowId()});
        }
        return;
    }
}

void TutorialService::SetCheckpoint(const std::string& flowId, const std::string& stepId) {
    // One checkpoint is kept for the whole tutorial, so a new one replaces that of another flow.
    data.checkpoint = Checkpoint{flowId, stepId};
    if (persistency) persistency->Save(data);
}

void TutorialService::SetFlowCompleted(const std::string& id) {
    Dbg::Log(id);
    // A repeated id is neither stored twice nor saved again, as when a repeatable flow ends a
    // second time.
    if (Contains(data.completedFlows, id)) return;
    data.completedFlows.push_back(id);
    if (persistency) persistency->Save(data);
}

void TutorialService::SetStepCompleted(const std::string& id) {
    Dbg::Log(id);
    // Step ids of all flows share one list, so the same id used in two flows counts as one
    // completed step.
    if (Contains(data.completedSteps, id)) return;
    data.completedSteps.push_back(id);
    if (persistency) persistency->Save(data);
}

// Affects this session alone; the preference that OnInit reads is written by DisableTutorial.
void TutorialService::IsEnabled(bool value) {
    if (!value) {
        if (currentFlow) currentFlow->Reset();
        currentFlow = nullptr;
        if (auto* panel = tutorialPanel.Get()) panel->ShowStep(nullptr);
    } else {
        // A flow reset by disabling has no step groups left; compile it again.
        for (auto& flow : activeFlows) {
            if (flow->steps.empty()) flow->Initialize();
        }
    }
    isEnabled = value;
}

std::optional<std::string> TutorialService::CurrentFlowId() const {
    if (!currentFlow) return std::nullopt;
    return currentFlow->FlowId();
}

std::optional<std::string> TutorialService::CurrentStepId() const {
    if (!currentFlow) return std::nullopt;
    return currentFlow->CurrentStepId();
}

namespace {

TutorialService* RunningService() { return GameServices::serviceLocator() ? GameServices::Tutorial() : nullptr; }

}  // namespace

void TutorialService::DisableTutorial() {
    if (auto* service = RunningService()) service->IsEnabled(false);
    // Stored even when no service is running, so the next OnInit reads 1 and starts disabled.
    Platform::PlayerPrefs::SetInt(DisabledPreferenceKey, 1);
    Platform::PlayerPrefs::Save();
}

void TutorialService::NextTutorialStep() {
    if (auto* service = RunningService()) service->GoToNextStep();
}

ZELT_CONSOLE_ENTRIES(tutorial) {
    r.Command<&TutorialService::DisableTutorial>("disable_tutorial", "DisableTutorial");
    r.Command<&TutorialService::NextTutorialStep>("next_tutorial_step", "NextTutorialStep");
}

TutorialService* GameServices::Tutorial() { return GetService<TutorialService>(); }
