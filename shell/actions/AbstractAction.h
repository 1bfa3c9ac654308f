// One presentation step of an action queue: prepared when pushed, started at the front of its
// queue, ticked while it runs, ended once it reports completion.
#pragma once

#include "platform/core/Event.h"

class AbstractAction {
public:
    virtual ~AbstractAction() = default;

    virtual void Create() = 0;
    virtual void Start() = 0;
    virtual void End() = 0;
    virtual void Update() = 0;

    // Sets IsCompleted and raises Completed with this action as sender.
    void CompleteAction();

    Platform::Event<AbstractAction*> Completed;
    bool IsCompleted = false;
};
