// A FIFO of actions that runs one at a time. An action completing inside its own Start is ended
// at once and the next one started from within that call, so a run of such actions is worked
// off inside one Push.
#pragma once

#include <deque>
#include <memory>

class AbstractAction;

enum class ActionQueueStatus { Running = 0, Paused = 1 };

class ActionQueue {
public:
    ActionQueue() = default;
    ActionQueue(const ActionQueue&) = delete;
    ActionQueue& operator=(const ActionQueue&) = delete;
    ~ActionQueue();

    // Subscribes to the action's completion, appends it, calls its Create, then tries to start
    // the front action.
    void Push(std::shared_ptr<AbstractAction> action);
    // Ticks the running action while the queue is Running.
    void Update();

    ActionQueueStatus Status() const { return status; }
    // Running again starts the front waiting action, if none runs: an action that completed
    // while the queue was paused must not leave the rest waiting for the next push.
    void Status(ActionQueueStatus value);
    bool HasAction() const { return !actions.empty() || currentAction != nullptr; }
    const std::deque<std::shared_ptr<AbstractAction>>& Actions() const { return actions; }
    AbstractAction* CurrentAction() const { return currentAction.get(); }

private:
    void Enqueue();
    void OnActionCompleted(AbstractAction* sender);

    std::deque<std::shared_ptr<AbstractAction>> actions;
    std::shared_ptr<AbstractAction> currentAction;
    ActionQueueStatus status = ActionQueueStatus::Running;
};
