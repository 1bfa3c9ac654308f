// The engine behaviour behind the hub: the engine calls it, it calls the listener lists.
#pragma once

#include <memory>
#include <vector>

#include "framework/services/IMonoService.h"
#include "platform/engine/Behaviour.h"

namespace Zelt::Framework::Services::Mono {

class MonoController : public Platform::Behaviour {
public:
    // Shared so that a listener removed during a dispatch can be kept alive until it ends.
    template <typename L>
    using List = std::vector<std::shared_ptr<const L>>;

    List<BoolListener> pauseListeners;
    List<BoolListener> focusListeners;
    List<Listener> updateListeners;
    List<Listener> fixedUpdateListeners;
    List<Listener> quitListeners;
    // Scratch copies of a list as a dispatch began, kept for their capacity; one buffer serves
    // the per-frame and the fixed-step dispatch, which the engine never nests. They hold plain
    // pointers: a listener removed while any dispatch runs waits in `retired` until the
    // outermost dispatch ends.
    std::vector<const Listener*> buffer;
    std::vector<const BoolListener*> pauseBuffer;
    std::vector<const BoolListener*> focusBuffer;
    std::vector<std::shared_ptr<const void>> retired;
    int dispatching = 0;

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
