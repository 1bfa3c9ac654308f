// A reference to one property of a view model by name, or to a field of a frame's properties
// record by "Properties." + field name. A successful resolution is cached; a failed one is
// retried at the next read.
#pragma once

#include <string>
#include <typeindex>

#include "platform/core/Reflection.h"
#include "platform/core/Value.h"

namespace Zelt::UI {

class AViewModel;

class BindingProperty {
public:
    BindingProperty() = default;
    explicit BindingProperty(std::string propertyName) : name(std::move(propertyName)) {}

    std::string name;

    // The current value, or null when the name resolves to nothing.
    Platform::Value GetPropertyValue(const AViewModel* viewModel);
    // The declared type of the member; the member must exist (KeyNotFoundException otherwise).
    std::type_index GetPropertyType(const AViewModel* viewModel);

private:
    void InitializeKind();
    bool ResolveProperties(const AViewModel* viewModel);

    const Platform::Reflection::MemberInfo* cachedPropertyInfo = nullptr;
    const Platform::Reflection::TypeInfo* cachedFieldInfoProperty = nullptr;
    const Platform::Reflection::MemberInfo* cachedFieldInfo = nullptr;
    bool isProperties = false;
    bool isInitialized = false;
    std::string fieldName;
};

}  // namespace Zelt::UI
