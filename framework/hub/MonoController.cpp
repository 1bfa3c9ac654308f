/*
 * Keeps the listener lists and runs them when the engine calls in, and builds and starts the
 * routines behind delayed calls. Update, fixed update, pause and focus go through Dispatch, which
 * walks a snapshot of raw pointers and relies on RemoveEqual to keep removed listeners alive. Quit
 * takes its own owning copy instead.
 */
#include "framework/hub/MonoController.h"

#include <algorithm>

namespace Zelt::Framework::Services::Mono {

using Platform::Routine;
using Platform::RoutineHandle;
using Platform::Wait;

namespace {

// Adding an equal listener again changes nothing: the first one keeps its place in the calling
// order, and a single removal is enough.
template <typename L>
void AddUnique(MonoController::List<L>& list, L listener) {
    for (const auto& entry : list)
        if (*entry == listener) return;
    list.push_back(std::make_shared<const L>(std::move(listener)));
}

template <typename L>
void RemoveEqual(MonoController& self, MonoController::List<L>& list, const L& listener) {
    // Compares the listeners, not their pointers, so the caller may pass any equal copy. An
    // unknown listener is ignored.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& entry) { return *entry == listener; });
    if (it == list.end()) return;
    // A running dispatch may still call it.
    if (self.dispatching > 0) self.retired.push_back(std::move(*it));
    // Outside a dispatch this drops the list's ownership at once; inside one, the entry has
    // already been moved to retired and only an empty slot goes.
    list.erase(it);
}

// Calls the listeners in `listeners` when the dispatch began, so a listener may change the list.
// The buffer keeps its capacity between dispatches; the length is tested before each call.
template <typename L, typename... Args>
void Dispatch(MonoController& self, const MonoController::List<L>& listeners, std::vector<const L*>& buffer,
              Args... args) {
    if (listeners.empty()) return;
    buffer.clear();
    // These point at the listeners themselves, not at the list's slots, so a listener that adds
    // another and makes the list reallocate does not invalidate them.
    for (const auto& entry : listeners) buffer.push_back(entry.get());
    // Counts nested dispatches across all lists. If a pause dispatch runs inside an update, the
    // count goes 1, 2, 1, 0, and retired is emptied only at 0, when no snapshot can still point
    // into it.
    struct Running {
        MonoController& self;
        explicit Running(MonoController& s) : self(s) { ++self.dispatching; }
        // Also when a listener throws.
        ~Running() {
            if (--self.dispatching == 0) self.retired.clear();
        }
    } running{self};
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        // A listener that destroyed the hub ends the dispatch.
        if (self.IsDestroyed()) break;
        (*buffer[i])(args...);
    }
    buffer.clear();
}

}  // namespace

void MonoController::AddPauseListener(BoolListener pauseAction) { AddUnique(pauseListeners, std::move(pauseAction)); }
void MonoController::RemovePauseListener(const BoolListener& pauseAction) {
    RemoveEqual(*this, pauseListeners, pauseAction);
}
void MonoController::AddFocusListener(BoolListener focusAction) { AddUnique(focusListeners, std::move(focusAction)); }
void MonoController::RemoveFocusListener(const BoolListener& focusAction) {
    RemoveEqual(*this, focusListeners, focusAction);
}
void MonoController::AddUpdateListener(Listener updateAction) { AddUnique(updateListeners, std::move(updateAction)); }
void MonoController::RemoveUpdateListener(const Listener& updateAction) {
    RemoveEqual(*this, updateListeners, updateAction);
}
void MonoController::AddFixedUpdateListener(Listener fixedUpdateAction) {
    AddUnique(fixedUpdateListeners, std::move(fixedUpdateAction));
}
void MonoController::RemoveFixedUpdateListener(const Listener& fixedUpdateAction) {
    RemoveEqual(*this, fixedUpdateListeners, fixedUpdateAction);
}
void MonoController::AddApplicationQuitListener(Listener quitAction) { AddUnique(quitListeners, std::move(quitAction)); }
void MonoController::RemoveApplicationQuitListener(const Listener& quitAction) {
    RemoveEqual(*this, quitListeners, quitAction);
}

RoutineHandle MonoController::AttachCoroutine(Routine enumerator) { return StartCoroutine(std::move(enumerator)); }

void MonoController::KillCoroutine(const RoutineHandle& handle) { StopCoroutine(handle); }

// The action is taken by value because the coroutine frame stores its parameters; a reference
// could dangle by the time the wait ends.
Routine MonoController::DelayedCall(float val, Action action) {
    // Even a delay of 0 or less waits once.
    co_await Wait::Seconds(val);
    if (action) action();
}

// With val 2.5 the loop waits for i = 0, 1 and 2, so the action runs after three ends of frame;
// with 2 it runs after two.
Routine MonoController::DelayedCallByFrame(float val, Action action) {
    // The float comparison makes 0, negatives and NaN run at once and rounds fractions up.
    for (int i = 0; static_cast<float>(i) < val; ++i) co_await Wait::EndOfFrame();
    if (action) action();
}

void MonoController::Update() { Dispatch(*this, updateListeners, buffer); }

void MonoController::FixedUpdate() { Dispatch(*this, fixedUpdateListeners, buffer); }

void MonoController::OnApplicationPause(bool paused) { Dispatch(*this, pauseListeners, pauseBuffer, paused); }

void MonoController::OnApplicationFocus(bool focused) { Dispatch(*this, focusListeners, focusBuffer, focused); }

void MonoController::OnApplicationQuit() {
    if (quitListeners.empty()) return;
    // The copy shares ownership of each listener, so one that removes itself or a later one stays
    // callable without going through retired. Listeners added meanwhile are not called.
    List<Listener> copy = quitListeners;
    for (const auto& listener : copy) (*listener)();
}

}  // namespace Zelt::Framework::Services::Mono
