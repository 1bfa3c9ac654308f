// The hub service: owns the persistent engine object "MonoService" and its MonoController, and
// forwards every operation to the controller. The object exists from construction on, so
// routines can be attached before OnInit (the framework locator's routine is).
#pragma once

#include "framework/hub/MonoController.h"
#include "framework/services/AbstractService.h"
#include "framework/services/IMonoService.h"
#include "platform/engine/Object.h"

namespace Zelt::Framework::Services::Mono {

class MonoService : public AbstractService, public IMonoService {
public:
    // Needs an initialised engine.
    MonoService();
    ~MonoService() override;

    // Ready at once.
    void OnInit() override;
    // Destroys the engine object now: its routines and pending delayed calls end and no
    // listener is called any more.
    void OnDestroy() override;

    void AddPauseListener(BoolListener pauseAction) override;
    void RemovePauseListener(const BoolListener& pauseAction) override;
    void AddFocusListener(BoolListener focusAction) override;
    void RemoveFocusListener(const BoolListener& focusAction) override;
    void AddUpdateListener(Listener updateAction) override;
    void RemoveUpdateListener(const Listener& updateAction) override;
    void AddFixedUpdateListener(Listener fixedUpdateAction) override;
    void RemoveFixedUpdateListener(const Listener& fixedUpdateAction) override;
    void AddApplicationQuitListener(Listener quitAction) override;
    void RemoveApplicationQuitListener(const Listener& quitAction) override;
    Platform::RoutineHandle AttachCoroutine(Platform::Routine enumerator) override;
    void KillCoroutine(const Platform::RoutineHandle& handle) override;
    void DelayedCall(float val, Action action) override;
    void DelayedCallByFrame(float val, Action action) override;

    // The controller while its object lives, else null.
    MonoController* controller() const { return _monoController.Get(); }

private:
    Platform::Ref<MonoController> _monoController;
};

}  // namespace Zelt::Framework::Services::Mono
