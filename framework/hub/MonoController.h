// The engine behaviour behind the hub: the engine calls it, it calls the listener lists.
#pragma once

#include <memory>
#include <vector>

#include "framework/services/IMonoService.h"
#include "platform/engine/Behaviour.h"

namespace Zelt::Framework::Services::Mono {

class MonoController : public Platform::Behaviour {
public:
    // Shared so that a listener removed during a dispatch stays valid in the dispatch's copy;
    // copying the pointers into the reused buffers allocates nothing.
    template <typename L>
    using List = std::vector<std::shared_ptr<const L>>;

    List<BoolListener> pauseListeners;
    List<BoolListener> focusListeners;
    List<Listener> updateListeners;
    List<Listener> fixedUpdateListeners;
    List<Listener> quitListeners;
    // Scratch copies; one buffer serves the per-frame and the fixed-step dispatch, which the
    // engine never nests.
    List<Listener> buffer;
    List<BoolListener> pauseBuffer;
    List<BoolListener> focusBuffer;

    void AddPauseListener(BoolListener pauseAction);
    void RemovePauseListener(const BoolListener& pauseAction);
    void AddFocusListener(BoolListener focusAction);
    void RemoveFocusListener(const BoolListener& focusAction);
    void AddUpdateListener(Listener updateAction);
    void RemoveUpdateListener(const Listener& updateAction);
    void AddFixedUpdateListener(Listener fixedUpdateAction);
    void RemoveFixedUpdateListener(const Listener& fixedUpdateAction);
    void AddApplicationQuitListener(Listener quitAction);
    void RemoveApplicationQuitListener(const Listener& quitAction);

    Platform::RoutineHandle AttachCoroutine(Platform::Routine enumerator);
    void KillCoroutine(const Platform::RoutineHandle& handle);

    // Routines not yet started; the service starts them.
    static Platform::Routine DelayedCall(float val, Action action);
    static Platform::Routine DelayedCallByFrame(float val, Action action);

    void Update() override;
    void FixedUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
};

}  // namespace Zelt::Framework::Services::Mono
