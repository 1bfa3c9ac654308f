// The engine-callback hub: gives plain objects per-frame, fixed-step, pause, focus and quit
// calls, routines across frames and delayed calls. Everything runs on the main thread.
//
// Listeners are Platform::Delegate: two compare equal when they are the same member bound to the
// same object (Delegate::Bind<&C::F>(obj)), or copies of one delegate made from a lambda. Keep
// the delegate made from a lambda if you mean to remove it later.
#pragma once

#include <functional>

#include "framework/services/IService.h"
#include "platform/core/Event.h"
#include "platform/engine/Routine.h"

namespace Zelt::Framework::Services::Mono {

using BoolListener = Platform::Delegate<void(bool)>;
using Listener = Platform::Delegate<void()>;
using Action = std::function<void()>;

class IMonoService : public virtual IService {
public:
    // A listener already in its list is not added twice; removing one that is absent does
    // nothing. Lists are called in the order of addition, over a copy, so a listener may add or
    // remove listeners while it is being called.
    virtual void AddPauseListener(BoolListener pauseAction) = 0;
    virtual void RemovePauseListener(const BoolListener& pauseAction) = 0;
    virtual void AddFocusListener(BoolListener focusAction) = 0;
    virtual void RemoveFocusListener(const BoolListener& focusAction) = 0;
    virtual void AddUpdateListener(Listener updateAction) = 0;
    virtual void RemoveUpdateListener(const Listener& updateAction) = 0;
    virtual void AddFixedUpdateListener(Listener fixedUpdateAction) = 0;
    virtual void RemoveFixedUpdateListener(const Listener& fixedUpdateAction) = 0;
    virtual void AddApplicationQuitListener(Listener quitAction) = 0;
    virtual void RemoveApplicationQuitListener(const Listener& quitAction) = 0;

    // Runs the routine's first step inside this call; the handle is already not running when
    // that step finished it.
    virtual Platform::RoutineHandle AttachCoroutine(Platform::Routine enumerator) = 0;
    virtual void KillCoroutine(const Platform::RoutineHandle& handle) = 0;

    // Calls `action` once after `val` seconds of scaled game time; even 0 waits once, so the
    // action never runs inside this call. Cancelled only by destroying the hub.
    virtual void DelayedCall(float val, Action action) = 0;
    // Calls `action` after `val` end-of-frame waits, rounded up (1: end of this frame; 1.5 like
    // 2); 0 or less runs it at once, before this call returns.
    virtual void DelayedCallByFrame(float val, Action action) = 0;
};

}  // namespace Zelt::Framework::Services::Mono
