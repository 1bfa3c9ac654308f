/*
 * Builds the per-index name and type lists from the component descriptions, refuses duplicate
 * names, and keeps a table of contexts by name. A component's index is its position in the list,
 * the same in components, componentNames and componentTypes. The table stores pointers only, so a
 * registered object has to outlive its use.
 */
#include "platform/ecs/ContextInfo.h"

#include <functional>
#include <map>
#include <set>

#include "platform/ecs/EcsException.h"

namespace Platform::Ecs {

namespace {

std::vector<std::string> NamesOf(const std::vector<ComponentInfo>& components) {
    std::vector<std::string> names;
    names.reserve(components.size());
    for (const auto& c : components) names.push_back(c.name);
    return names;
}

std::vector<std::type_index> TypesOf(const std::vector<ComponentInfo>& components) {
    std::vector<std::type_index> types;
    types.reserve(components.size());
    for (const auto& c : components) types.push_back(c.type);
    return types;
}

// Made on first use, so a registration during static initialisation finds it ready.
std::map<std::string, const ContextInfo*, std::less<>>& Registry() {
    static std::map<std::string, const ContextInfo*, std::less<>> registry;
    return registry;
}

}  // namespace

// Members initialise in declaration order, so both lists read the finished components member, not
// the moved-from parameter.
ContextInfo::ContextInfo(std::string contextName, std::vector<ComponentInfo> componentInfos)
    : name(std::move(contextName)),
      components(std::move(componentInfos)),
      componentNames(NamesOf(components)),
      componentTypes(TypesOf(components)) {
    std::set<std::string_view> seen;
    for (const auto& n : componentNames) {
        if (!seen.insert(n).second)
            throw ContextInfoException("Context '" + name + "' declares the component '" + n + "' twice!",
                                       "Every component of a context needs a name of its own.");
    }
}

int ContextInfo::IndexOf(std::string_view componentName) const {
    // With the names Position and Health, "Health" gives 1 and "health" gives -1.
    for (std::size_t i = 0; i < componentNames.size(); ++i)
        if (componentNames[i] == componentName) return static_cast<int>(i);
    return -1;
}

void ContextInfo::Register(const ContextInfo& info) { Registry()[info.name] = &info; }

const ContextInfo* ContextInfo::Find(std::string_view contextName) {
    auto& registry = Registry();
    auto it = registry.find(contextName);
    return it == registry.end() ? nullptr : it->second;
}

}  // namespace Platform::Ecs
