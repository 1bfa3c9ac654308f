// The listener list of UI components (button clicks, value changes): listeners added in code,
// plus "persistent" listeners that carry a handler name, as set up when a screen is built, so
// code can ask for the name of the first handler of a click.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace Platform::Ui {

template <typename... Args>
class UiEvent {
public:
    using Handler = Delegate<void(Args...)>;

    void AddListener(Handler h) { runtime_.Add(std::move(h)); }
    void RemoveListener(const Handler& h) { runtime_.Remove(h); }
    template <auto Method, typename T>
    void AddListener(T* object) { runtime_.template Add<Method>(object); }
    template <auto Method, typename T>
    void RemoveListener(T* object) { runtime_.template Remove<Method>(object); }
    void RemoveAllListeners() { runtime_.Clear(); }

    // A named handler; persistent handlers run before the runtime ones, in the order added.
    void AddPersistentListener(std::string methodName, Handler h) {
        persistent_.push_back({std::move(methodName), std::move(h)});
    }
    int GetPersistentEventCount() const { return int(persistent_.size()); }
    // The handler's name; empty when out of range.
    std::string GetPersistentMethodName(int index) const {
        return index >= 0 && index < int(persistent_.size()) ? persistent_[size_t(index)].name : std::string();
    }

    void Invoke(Args... args) const {
        const auto persistent = persistent_;
        for (const auto& p : persistent)
            if (p.handler) p.handler(args...);
        runtime_.Invoke(args...);
    }

private:
    struct Persistent {
        std::string name;
        Handler handler;
    };
    std::vector<Persistent> persistent_;
    Event<Args...> runtime_;
};

}  // namespace Platform::Ui
