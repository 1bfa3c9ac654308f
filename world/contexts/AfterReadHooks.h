// Steps that run on a component right after the JSON reader has filled it (the configuration's
// parse steps that fill derived fields). The owners of those steps register them at start-up;
// a component type without a registered step is left as read.
#pragma once

#include <functional>
#include <typeindex>
#include <utility>

class AfterReadHooks {
public:
    template <typename T>
    static void Register(std::function<void(T&)> hook) {
        Set(typeid(T), [hook = std::move(hook)](void* component) { hook(*static_cast<T*>(component)); });
    }

    template <typename T>
    static void Unregister() { Set(typeid(T), nullptr); }

    // Runs the step registered for T, if any. Exceptions from the step propagate to the reader.
    template <typename T>
    static void Run(T& component) { RunFor(typeid(T), &component); }

    static void Clear();

private:
    static void Set(std::type_index type, std::function<void(void*)> hook);
    static void RunFor(std::type_index type, void* component);
};
