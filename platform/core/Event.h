// Multicast events: handlers are called synchronously in subscription order, over a snapshot
// taken when the event is raised, so a handler may add or remove handlers (itself included).
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Platform {

// Identity of a listener: the object it is bound to and a tag for the function. Two delegates
// with equal keys are "the same listener" (removal by equality, no duplicates in a list).
struct DelegateKey {
    const void* target = nullptr;
    const void* function = nullptr;
    std::uint64_t unique = 0;  // non-zero for delegates made from a bare callable
    friend bool operator==(const DelegateKey&, const DelegateKey&) = default;
};

namespace detail {
template <auto Method>
struct MethodTag { static constexpr char tag = 0; };
inline std::uint64_t NextDelegateId() {
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace detail

template <typename Signature>
class Delegate;

// A callable with an identity: bound members compare equal when they are the same member of the
// same object; a delegate made from a bare lambda equals only its own copies.
template <typename R, typename... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;

    template <typename F,
              typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate> &&
                                          std::is_invocable_r_v<R, F&, Args...>>>
    Delegate(F&& f)  // NOLINT: implicit, like a delegate conversion
        : fn_(std::forward<F>(f)), key_{nullptr, nullptr, detail::NextDelegateId()} {}

    // A callable that counts as the same listener as any other made with the same key.
    template <typename F>
    Delegate(DelegateKey key, F&& f) : fn_(std::forward<F>(f)), key_(key) {}

    template <auto Method, typename T>
    static Delegate Bind(T* object) {
        return Delegate(DelegateKey{object, &detail::MethodTag<Method>::tag, 0},
                        [object](Args... args) -> R { return (object->*Method)(std::forward<Args>(args)...); });
    }

    R operator()(Args... args) const { return fn_(std::forward<Args>(args)...); }
    explicit operator bool() const { return static_cast<bool>(fn_); }
    const DelegateKey& Key() const { return key_; }
    friend bool operator==(const Delegate& a, const Delegate& b) { return a.key_ == b.key_; }

private:
    std::function<R(Args...)> fn_;
    DelegateKey key_{};
};

template <typename... Args>
class Event {
public:
    using Handler = Delegate<void(Args...)>;

    // Appends the handler; the returned key removes it again.
    DelegateKey Add(Handler handler) {
        DelegateKey key = handler.Key();
        handlers_.push_back(std::make_shared<Handler>(std::move(handler)));
        return key;
    }
    template <auto Method, typename T>
    DelegateKey Add(T* object) { return Add(Handler::template Bind<Method>(object)); }

    // Removes the last handler with that identity, as a multicast delegate does; false when none.
    bool Remove(const DelegateKey& key) {
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
            if ((*it)->Key() == key) {
                handlers_.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }
    bool Remove(const Handler& handler) { return Remove(handler.Key()); }
    template <auto Method, typename T>
    bool Remove(T* object) { return Remove(Handler::template Bind<Method>(object).Key()); }

    Event& operator+=(Handler handler) { Add(std::move(handler)); return *this; }
    Event& operator-=(const Handler& handler) { Remove(handler); return *this; }

    // Calls every handler present at this moment, in subscription order. An exception from a
    // handler leaves at once; the handlers after it are not called.
    void Invoke(Args... args) const {
        if (handlers_.empty()) return;
        auto snapshot = handlers_;
        for (const auto& h : snapshot) (*h)(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    bool Empty() const { return handlers_.empty(); }
    std::size_t Count() const { return handlers_.size(); }
    void Clear() { handlers_.clear(); }

private:
    std::vector<std::shared_ptr<Handler>> handlers_;
};

}  // namespace Platform
