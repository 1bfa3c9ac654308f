// A result that arrives later on the main thread: the producer completes it through its
// TaskCompletionSource, a routine waits for it (co_await Wait::Until(task.IsCompletedFn())), then
// reads Result(), which rethrows the failure. Nothing here blocks or locks.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Exceptions.h"

namespace Platform {

template <typename T>
class TaskCompletionSource;

template <typename T>
class Task {
public:
    Task() = default;

    bool Valid() const { return static_cast<bool>(state_); }
    bool IsCompleted() const { return state_ && state_->done; }
    bool IsFaulted() const { return IsCompleted() && static_cast<bool>(state_->error); }
    std::exception_ptr Exception() const { return state_ ? state_->error : nullptr; }

    // The value, or the failure rethrown; reading before completion is a programming error.
    const T& Result() const {
        if (!IsCompleted()) throw InvalidOperationException("The task has not completed yet.");
        if (state_->error) std::rethrow_exception(state_->error);
        return *state_->value;
    }

    std::function<bool()> IsCompletedFn() const {
        return [s = state_] { return s && s->done; };
    }

    // Called at completion (at once when already complete), in registration order.
    void ContinueWith(std::function<void(const Task&)> continuation) const {
        if (!state_) return;
        if (state_->done) {
            continuation(*this);
            return;
        }
        state_->continuations.push_back(std::move(continuation));
    }

private:
    friend class TaskCompletionSource<T>;
    struct State {
        bool done = false;
        std::optional<T> value;
        std::exception_ptr error;
        std::vector<std::function<void(const Task&)>> continuations;
    };
    explicit Task(std::shared_ptr<State> s) : state_(std::move(s)) {}
    std::shared_ptr<State> state_;
};

template <typename T>
class TaskCompletionSource {
public:
    TaskCompletionSource() : state_(std::make_shared<typename Task<T>::State>()) {}

    Task<T> GetTask() const { return Task<T>(state_); }

    // The first completion wins; later ones return false and change nothing.
    bool TrySetResult(T value) {
        if (state_->done) return false;
        state_->value.emplace(std::move(value));
        Finish();
        return true;
    }
    bool TrySetException(std::exception_ptr error) {
        if (state_->done) return false;
        state_->error = std::move(error);
        Finish();
        return true;
    }
    template <typename E>
    bool TrySetException(E error) { return TrySetException(std::make_exception_ptr(std::move(error))); }

private:
    void Finish() {
        state_->done = true;
        auto continuations = std::move(state_->continuations);
        const Task<T> task(state_);
        for (auto& c : continuations) c(task);
    }
    std::shared_ptr<typename Task<T>::State> state_;
};

}  // namespace Platform
