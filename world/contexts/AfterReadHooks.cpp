/*
 * Keeps one type-erased step per component type in a process-wide table, which the typed templates
 * of the header fill and run.
 */
#include "world/contexts/AfterReadHooks.h"

#include <unordered_map>

namespace {
std::unordered_map<std::type_index, std::function<void(void*)>>& Table() {
    static std::unordered_map<std::type_index, std::function<void(void*)>> table;
    return table;
}
}  // namespace

void AfterReadHooks::Set(std::type_index type, std::function<void(void*)> hook) {
    if (hook) {
        // A second registration for a type replaces the first.
        Table()[type] = std::move(hook);
    } else {
        // An empty function is how Unregister arrives here.
        Table().erase(type);
    }
}

void AfterReadHooks::RunFor(std::type_index type, void* component) {
    auto& table = Table();
    if (table.empty()) return;
    auto it = table.find(type);
    if (it != table.end()) it->second(component);
}

void AfterReadHooks::Clear() { Table().clear(); }
