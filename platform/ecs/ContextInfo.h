// What a context says about itself: its name and, per component index, the component's name,
// class and JSON read/write descriptor. Entity serialisation works over this alone, so it never
// needs the generated world headers.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/ecs/IComponent.h"
#include "platform/json/JsonFwd.h"

namespace Platform::Ecs {

struct ComponentInfo {
    // The component's name: its class name without "Component".
    std::string name;
    std::type_index type = typeid(void);
    // A new instance with the class's defaults (not from the pool; nothing else is set).
    std::unique_ptr<IComponent> (*create)() = nullptr;
    // A copy one level deep: shared handles (lists, maps, records) stay shared with the original.
    std::unique_ptr<IComponent> (*copy)(const IComponent&) = nullptr;
    // The component's public fields as a JSON object (a flag gives an empty object).
    void (*write)(const IComponent&, Platform::Json::Json&) = nullptr;
    // Populates an instance from a JSON object: members matched to fields by name, unknown members
    // ignored, missing ones keep what the instance holds.
    void (*read)(const Platform::Json::Json&, IComponent&) = nullptr;

    // create and copy from T's default and copy constructors.
    template <typename T>
    static ComponentInfo Of(std::string name, void (*write)(const IComponent&, Platform::Json::Json&),
                            void (*read)(const Platform::Json::Json&, IComponent&)) {
        ComponentInfo info;
        info.name = std::move(name);
        info.type = typeid(T);
        info.create = []() -> std::unique_ptr<IComponent> { return std::make_unique<T>(); };
        info.copy = [](const IComponent& c) -> std::unique_ptr<IComponent> {
            return std::make_unique<T>(static_cast<const T&>(c));
        };
        info.write = write;
        info.read = read;
        return info;
    }
};

class ContextInfo {
public:
    // Refuses (ContextInfoException) two components with the same name.
    ContextInfo(std::string name, std::vector<ComponentInfo> components);

    const std::string name;
    const std::vector<ComponentInfo> components;
    const std::vector<std::string> componentNames;
    const std::vector<std::type_index> componentTypes;

    int totalComponents() const { return static_cast<int>(components.size()); }
    // Exact (case-sensitive) match; -1 when no component has that name.
    int IndexOf(std::string_view componentName) const;

    // Process-wide table by context name; every context registers its information when it is
    // made. A later registration under the same name replaces the earlier one. The information
    // must outlive the process's use of it (generated code keeps it in a function-local static).
    static void Register(const ContextInfo& info);
    static const ContextInfo* Find(std::string_view contextName);
};

}  // namespace Platform::Ecs
