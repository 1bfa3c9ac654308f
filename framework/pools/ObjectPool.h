// A stack of spare objects: Get hands out the most recently pooled one or a new one.
#pragma once

#include <functional>
#include <stack>
#include <utility>

namespace Zelt::Framework::Utils {

template <typename T>
class ObjectPool {
public:
    // `resetFunc` may be empty; it runs on every object given back.
    ObjectPool(std::function<T()> createFunc, std::function<void(T&)> resetFunc = {})
        : createFunc(std::move(createFunc)), resetFunc(std::move(resetFunc)) {}

    // Fills the stack with `amount` new objects, unreset.
    void Warm(int amount) {
        for (int i = 0; i < amount; ++i) pool.push(createFunc());
    }

    // Nothing is reset on the way out.
    T Get() {
        if (pool.empty()) return createFunc();
        T obj = std::move(pool.top());
        pool.pop();
        return obj;
    }

    // Like Get, but drops spares for which `usable` is false (objects destroyed while pooled).
    template <typename Usable>
    T GetUsable(Usable&& usable) {
        while (!pool.empty()) {
            T obj = std::move(pool.top());
            pool.pop();
            if (usable(obj)) return obj;
        }
        return createFunc();
    }

    // No size limit and no check against giving the same object back twice.
    void Pool(T obj) {
        if (resetFunc) resetFunc(obj);
        pool.push(std::move(obj));
    }

    std::size_t CountInactive() const { return pool.size(); }

private:
    std::stack<T> pool;
    std::function<T()> createFunc;
    std::function<void(T&)> resetFunc;
};

}  // namespace Zelt::Framework::Utils
