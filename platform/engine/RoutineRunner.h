// Runs routines for the frame loop. Each routine may have an owner object; destroying (or
// deactivating) the owner stops its routines. Routines resume in the order they were started.
#pragma once

#include <cstddef>

#include "platform/engine/Routine.h"

namespace Platform {

class Object;

class RoutineRunner {
public:
    // Runs the first step now. A routine that ends in that step is not kept (the handle is then
    // already not running). An exception in the step is logged as unhandled, not rethrown.
    static RoutineHandle Start(Routine routine, const Object* owner = nullptr);
    static void Stop(const RoutineHandle& handle);
    static void StopAll(const Object* owner);
    static bool IsRunning(const RoutineHandle& handle);
    static std::size_t Count();
    static std::size_t CountOwnedBy(const Object* owner);

    // Frame-loop entry points.
    static void ResumeDue();        // next-frame, seconds and condition waits that are over
    static void ResumeEndOfFrame();  // routines waiting for the end of this frame
    static void Clear();            // drops every routine (engine reset)
};

}  // namespace Platform
