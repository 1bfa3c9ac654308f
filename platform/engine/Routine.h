// Routines across frames as C++20 coroutines. A Routine is created suspended; nothing runs until
// it is attached to the runner (Behaviour::StartCoroutine, RoutineRunner::Start), which runs its
// first step inside that call. Inside a routine:
//     co_await Wait::NextFrame();        resumed in the routine phase of the next frame
//     co_await Wait::Seconds(1.5f);      scaled game time (a wait of 0 or less still waits a frame)
//     co_await Wait::RealSeconds(2.f);   real time, ignores the time scale
//     co_await Wait::EndOfFrame();       after rendering of the current frame
//     co_await Wait::Until(predicate);   tested once per frame in the routine phase
//     co_await Wait::UntilDone(request); the same with request->IsDone() (or isDone())
//     co_await ChildRoutine();           runs the child's first step at once; resumes when it ends
// An exception thrown by a child surfaces from the co_await in the parent; one that leaves the
// top routine ends it and is logged as unhandled.
//
// GCC 12 destroys a closure made inside a co_await expression twice (and loses counts of what it
// captured): `co_await Wait::Until([request] { ... })` with a shared_ptr capture corrupts the
// heap. Name the lambda first (`auto ready = [request] { ... }; co_await Wait::Until(ready);`),
// or use UntilDone(request) or a std::function returned by a function (Task::IsCompletedFn); a
// std::function built from a lambda inside the co_await is just as unsafe. Until warns on a
// temporary closure; captures of plain pointers and numbers are harmless.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace Platform {

class Routine;

// A named callable, or a closure whose captures need no destructor.
template <typename F>
concept SafeCondition = std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;

struct Wait {
    enum class Kind { Done, NextFrame, Seconds, RealSeconds, EndOfFrame, Until, Child };
    Kind kind = Kind::NextFrame;
    float seconds = 0.f;
    std::function<bool()> condition;

    static Wait NextFrame() { return {Kind::NextFrame, 0.f, {}}; }
    static Wait Seconds(float s) { return {Kind::Seconds, s, {}}; }
    static Wait RealSeconds(float s) { return {Kind::RealSeconds, s, {}}; }
    static Wait EndOfFrame() { return {Kind::EndOfFrame, 0.f, {}}; }
    static Wait Until(std::function<bool()> c) { return {Kind::Until, 0.f, std::move(c)}; }
    template <typename F>
        requires(SafeCondition<F>)
    static Wait Until(F&& c) {
        return Until(std::function<bool()>(std::forward<F>(c)));
    }
    template <typename F>
        requires(!SafeCondition<F>)
    [[deprecated("a temporary closure with non-trivial captures inside co_await is destroyed twice by "
                 "GCC 12: name the lambda first, or use Wait::UntilDone")]] static Wait
    Until(F&& c) {
        return Until(std::function<bool()>(std::forward<F>(c)));
    }
    static Wait While(std::function<bool()> c) {
        return Until(std::function<bool()>([c = std::move(c)] { return !c(); }));
    }
    // Waits until object->IsDone() (or ->isDone()) is true; the pointer is kept while waiting.
    template <typename P>
    static Wait UntilDone(P object) {
        return Until(std::function<bool()>([object = std::move(object)] {
            if constexpr (requires { object->IsDone(); }) return static_cast<bool>(object->IsDone());
            else return static_cast<bool>(object->isDone());
        }));
    }
    // Only as the result of a step function (Routine::FromStep): the routine is finished.
    static Wait Done() { return {Kind::Done, 0.f, {}}; }
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct WaitAwaiter {
        Wait wait;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };
    struct ChildAwaiter {
        Handle child;  // owned: destroyed with the awaiting frame
        explicit ChildAwaiter(Handle h) : child(h) {}
        ChildAwaiter(ChildAwaiter&& o) noexcept : child(std::exchange(o.child, {})) {}
        ChildAwaiter(const ChildAwaiter&) = delete;
        ~ChildAwaiter();
        bool await_ready() const noexcept { return !child || child.done(); }
        void await_suspend(Handle h) noexcept;
        void await_resume() const;  // rethrows what ended the child
    };

    struct promise_type {
        Wait wait;
        Handle child;
        std::exception_ptr error;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
        WaitAwaiter await_transform(Wait w) { return WaitAwaiter{std::move(w)}; }
        ChildAwaiter await_transform(Routine&& r) { return ChildAwaiter(r.Release()); }
        ChildAwaiter await_transform(Routine& r) { return ChildAwaiter(r.Release()); }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(h_); }
    bool Done() const { return !h_ || h_.done(); }
    Handle Release() { return std::exchange(h_, {}); }

    // A routine from a step object: `step` runs once per resumption and says what to wait for
    // next; Wait::Done() ends the routine.
    static Routine FromStep(std::function<Wait()> step);

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

// The running routine, as returned by the runner. Empty (false) when the start failed.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t Id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    bool IsRunning() const;
    void Stop() const;
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

private:
    std::uint64_t id_ = 0;
};

}  // namespace Platform
