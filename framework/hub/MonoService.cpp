/*
 * Creates the engine object that carries the controller and passes each request on to it. Every
 * forwarding method asks controller() afresh instead of keeping the pointer, because the engine
 * object can be gone between two calls. Status follows OnInit and OnDestroy only and does not gate
 * the forwarding.
 */
#include "framework/hub/MonoService.h"

#include "framework/logging/Dbg.h"
#include "platform/engine/GameObject.h"

namespace Zelt::Framework::Services::Mono {

using Utils::Dbg;

// The controller must exist before the constructor returns, since requests made earlier than
// OnInit would otherwise be dropped without a sign. DontDestroyOnLoad keeps the object, and with
// it the registered listeners, across scene changes.
MonoService::MonoService() {
    Dbg::Log("Initialization of Mono Service");
    auto* object = Platform::GameObject::Create("MonoService");
    _monoController = object->AddComponent<MonoController>();
    Platform::Object::DontDestroyOnLoad(object);
}

MonoService::~MonoService() = default;

// Only marks the status; the constructor has already done the set-up.
void MonoService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void MonoService::OnDestroy() {
    // A second call, or one after the engine has removed the object, finds null here and just sets
    // the status again.
    if (MonoController* controller = _monoController.Get()) {
        // At once rather than at the end of the frame, so nothing of the hub runs after this.
        Platform::Object::DestroyImmediate(controller->gameObject());
    }
    Status = ServiceStatus::DESTROYED;
}

// With the controller gone every operation does nothing (and AttachCoroutine returns an empty
// handle): a destroyed hub calls nobody.
void MonoService::AddPauseListener(BoolListener pauseAction) {
    if (auto* c = controller()) c->AddPauseListener(std::move(pauseAction));
}
void MonoService::RemovePauseListener(const BoolListener& pauseAction) {
    if (auto* c = controller()) c->RemovePauseListener(pauseAction);
}
void MonoService::AddFocusListener(BoolListener focusAction) {
    if (auto* c = controller()) c->AddFocusListener(std::move(focusAction));
}
void MonoService::RemoveFocusListener(const BoolListener& focusAction) {
    if (auto* c = controller()) c->RemoveFocusListener(focusAction);
}
void MonoService::AddUpdateListener(Listener updateAction) {
    if (auto* c = controller()) c->AddUpdateListener(std::move(updateAction));
}
void MonoService::RemoveUpdateListener(const Listener& updateAction) {
    if (auto* c = controller()) c->RemoveUpdateListener(updateAction);
}
void MonoService::AddFixedUpdateListener(Listener fixedUpdateAction) {
    if (auto* c = controller()) c->AddFixedUpdateListener(std::move(fixedUpdateAction));
}
void MonoService::RemoveFixedUpdateListener(const Listener& fixedUpdateAction) {
    if (auto* c = controller()) c->RemoveFixedUpdateListener(fixedUpdateAction);
}
void MonoService::AddApplicationQuitListener(Listener quitAction) {
    if (auto* c = controller()) c->AddApplicationQuitListener(std::move(quitAction));
}
void MonoService::RemoveApplicationQuitListener(const Listener& quitAction) {
    if (auto* c = controller()) c->RemoveApplicationQuitListener(quitAction);
}

// Without a controller the routine is dropped unstarted, and the caller can tell only by the empty
// handle.
Platform::RoutineHandle MonoService::AttachCoroutine(Platform::Routine enumerator) {
    if (auto* c = controller()) return c->AttachCoroutine(std::move(enumerator));
    return {};
}

void MonoService::KillCoroutine(const Platform::RoutineHandle& handle) {
    if (auto* c = controller()) c->KillCoroutine(handle);
}

// The handle from AttachCoroutine is not passed back, so a caller cannot stop one delayed call
// through KillCoroutine. Code that needs to cancel should attach its own routine. With the
// controller gone, the action is discarded without being called.
void MonoService::DelayedCall(float val, Action action) {
    if (auto* c = controller()) c->AttachCoroutine(MonoController::DelayedCall(val, std::move(action)));
}

// Here val counts frames, not seconds as in DelayedCall.
void MonoService::DelayedCallByFrame(float val, Action action) {
    if (auto* c = controller())
        c->AttachCoroutine(MonoController::DelayedCallByFrame(val, std::move(action)));
}

}  // namespace Zelt::Framework::Services::Mono
