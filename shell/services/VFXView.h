// The behaviour on an effect template's root: shows the effect and reports when it is over.
#pragma once

#include "platform/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"

class VFXView : public Platform::Behaviour {
public:
    Platform::Event<VFXView*> Completed;

    // A looping clip or particle effect never completes by itself; otherwise the object is
    // deactivated and Completed raised after the effect's duration of game time.
    void Show(int newId);
    // Stops the wait, deactivates the object and raises Completed.
    void Cancel();
    int ID() const { return id; }

    bool loop = false;

private:
    Platform::Routine WaitRoutine(float duration);

    int id = 0;
    Platform::RoutineHandle waitRoutine;
};
