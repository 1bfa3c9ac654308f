/*
 * Suspending a routine only records in its promise what it waits for; resuming it is left to the
 * runner. Each coroutine frame has one owner, a Routine or the awaiter that took it over, and that
 * owner destroys it.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/RoutineRunner.h"

namespace Platform {

void Routine::WaitAwaiter::await_suspend(Handle h) noexcept { h.promise().wait = std::move(wait); }

Routine::ChildAwaiter::~ChildAwaiter() {
    if (child) child.destroy();
}

void Routine::ChildAwaiter::await_suspend(Handle h) noexcept {
    h.promise().wait = Wait{Wait::Kind::Child, 0.f, {}};
    h.promise().child = child;
}

void Routine::ChildAwaiter::await_resume() const {
    // The awaiter still owns the child's frame here, so the stored error can be read.
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = std::exchange(o.h_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

// The step is taken by value, so it lives in the coroutine frame across suspensions; a reference
// could dangle.
Routine Routine::FromStep(std::function<Wait()> step) {
    for (;;) {
        Wait w = step();
        if (w.kind == Wait::Kind::Done) co_return;
        co_await std::move(w);
    }
}

bool RoutineHandle::IsRunning() const { return RoutineRunner::IsRunning(*this); }
void RoutineHandle::Stop() const { RoutineRunner::Stop(*this); }

}  // namespace Platform
