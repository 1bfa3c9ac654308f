#include "framework/hub/MonoService.h"

#include "framework/logging/Dbg.h"
#include "platform/engine/GameObject.h"

namespace Zelt::Framework::Services::Mono {

using Utils::Dbg;

MonoService::MonoService() {
    Dbg::Log("Initialization of Mono Service");
    auto* object = Platform::GameObject::Create("MonoService");
    _monoController = object->AddComponent<MonoController>();
    Platform::Object::DontDestroyOnLoad(object);
}

MonoService::~MonoService() = default;

void MonoService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void MonoService::OnDestroy() {
    if (MonoController* controller = _monoController.Get()) {
        // At once rather than at the end of the frame, so nothing of the hub runs after this.
        Platform::Object::DestroyImmediate(controller->gameObject());
    }
    Status = ServiceStatus::DESTROYED;
}

// With the controller gone every operation does nothing (and AttachCoroutine returns an empty
// handle): a destroyed hub calls nobody.
#define WITH_CONTROLLER(call)                                  \
    do {                                                       \
        if (MonoController* c = _monoController.Get()) c->call; \
    } while (0)

void MonoService::AddPauseListener(BoolListener pauseAction) { WITH_CONTROLLER(AddPauseListener(std::move(pauseAction))); }
void MonoService::RemovePauseListener(const BoolListener& pauseAction) { WITH_CONTROLLER(RemovePauseListener(pauseAction)); }
void MonoService::AddFocusListener(BoolListener focusAction) { WITH_CONTROLLER(AddFocusListener(std::move(focusAction))); }
void MonoService::RemoveFocusListener(const BoolListener& focusAction) { WITH_CONTROLLER(RemoveFocusListener(focusAction)); }
void MonoService::AddUpdateListener(Listener updateAction) { WITH_CONTROLLER(AddUpdateListener(std::move(updateAction))); }
void MonoService::RemoveUpdateListener(const Listener& updateAction) { WITH_CONTROLLER(RemoveUpdateListener(updateAction)); }
void MonoService::AddFixedUpdateListener(Listener fixedUpdateAction) {
    WITH_CONTROLLER(AddFixedUpdateListener(std::move(fixedUpdateAction)));
}
void MonoService::RemoveFixedUpdateListener(const Listener& fixedUpdateAction) {
    WITH_CONTROLLER(RemoveFixedUpdateListener(fixedUpdateAction));
}
void MonoService::AddApplicationQuitListener(Listener quitAction) {
    WITH_CONTROLLER(AddApplicationQuitListener(std::move(quitAction)));
}
void MonoService::RemoveApplicationQuitListener(const Listener& quitAction) {
    WITH_CONTROLLER(RemoveApplicationQuitListener(quitAction));
}

#undef WITH_CONTROLLER

Platform::RoutineHandle MonoService::AttachCoroutine(Platform::Routine enumerator) {
    if (MonoController* c = _monoController.Get()) return c->AttachCoroutine(std::move(enumerator));
    return {};
}

void MonoService::KillCoroutine(const Platform::RoutineHandle& handle) {
    if (MonoController* c = _monoController.Get()) c->KillCoroutine(handle);
}

void MonoService::DelayedCall(float val, Action action) {
    if (MonoController* c = _monoController.Get()) c->AttachCoroutine(MonoController::DelayedCall(val, std::move(action)));
}

void MonoService::DelayedCallByFrame(float val, Action action) {
    if (MonoController* c = _monoController.Get())
        c->AttachCoroutine(MonoController::DelayedCallByFrame(val, std::move(action)));
}

}  // namespace Zelt::Framework::Services::Mono
