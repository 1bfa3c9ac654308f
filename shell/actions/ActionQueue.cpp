#include "shell/actions/ActionQueue.h"

#include "shell/actions/AbstractAction.h"

ActionQueue::~ActionQueue() {
    // Actions outlive nothing of the queue: drop our completion handlers first.
    for (auto& action : actions) action->Completed.Remove<&ActionQueue::OnActionCompleted>(this);
    if (currentAction) currentAction->Completed.Remove<&ActionQueue::OnActionCompleted>(this);
}

void ActionQueue::Push(std::shared_ptr<AbstractAction> action) {
    if (!action) return;
    action->Completed.Add<&ActionQueue::OnActionCompleted>(this);
    actions.push_back(action);
    action->Create();
    Enqueue();
}

void ActionQueue::Update() {
    if (status != ActionQueueStatus::Running || !currentAction) return;
    auto running = currentAction;  // alive through its own Update, even if it completes there
    running->Update();
}

void ActionQueue::Status(ActionQueueStatus value) {
    status = value;
    Enqueue();
}

void ActionQueue::Enqueue() {
    if (currentAction || actions.empty() || status != ActionQueueStatus::Running) return;
    auto next = actions.front();
    actions.pop_front();
    currentAction = next;
    next->Start();  // `next` keeps the action alive while its Start returns after completing
}

void ActionQueue::OnActionCompleted(AbstractAction* sender) {
    // A waiting action completing (for example in its own Create) is ignored.
    if (!currentAction || sender != currentAction.get()) return;
    auto finished = currentAction;
    finished->Completed.Remove<&ActionQueue::OnActionCompleted>(this);
    finished->End();
    currentAction = nullptr;
    Enqueue();
}
