/*
 * Reads a member of a view model by its name. The first use sorts the name into one of two kinds:
 * a plain property found in the view model's reflected type, or a field of its properties record.
 * Value and type reads share the cached member descriptions, so one instance has to stay with view
 * models of one type.
 */
#include "ui/binding/BindingProperty.h"

#include "platform/core/Exceptions.h"
#include "ui/binding/AViewModel.h"

namespace Zelt::UI {

namespace {
constexpr std::string_view kPrefix = "Properties.";

std::string WithoutPrefix(std::string text) {
    // Later occurrences go too, not just the leading one: "Properties.A.Properties.B" becomes
    // "A.B".
    for (auto at = text.find(kPrefix); at != std::string::npos; at = text.find(kPrefix, at))
        text.erase(at, kPrefix.size());
    return text;
}
}  // namespace

void BindingProperty::InitializeKind() {
    // The kind is settled once, so changing name after the first read does not update fieldName.
    if (isInitialized) return;
    isProperties = name.starts_with(kPrefix);
    if (isProperties) fieldName = WithoutPrefix(name);
    isInitialized = true;
}

bool BindingProperty::ResolveProperties(const AViewModel* viewModel) {
    if (cachedFieldInfoProperty && cachedFieldInfo) return true;
    auto ref = viewModel->PropertiesRecord();
    cachedFieldInfoProperty = ref.declaredType;
    cachedFieldInfo = nullptr;
    if (cachedFieldInfoProperty) {
        const auto* field = cachedFieldInfoProperty->Find(fieldName);
        // A property of the record type is turned down; this path reads plain fields.
        if (field && !field->isProperty) cachedFieldInfo = field;
    }
    return cachedFieldInfoProperty && cachedFieldInfo;
}

Platform::Value BindingProperty::GetPropertyValue(const AViewModel* viewModel) {
    if (!viewModel) return {};
    InitializeKind();
    if (isProperties) {
        if (!ResolveProperties(viewModel)) return {};
        // Fetched anew at each read because only the field's description is cached, so a replaced
        // record is seen.
        auto ref = viewModel->PropertiesRecord();
        if (!ref.record) return {};
        return cachedFieldInfo->Get(ref.record);
    }
    if (!cachedPropertyInfo) cachedPropertyInfo = viewModel->ReflectedType().Find(name);
    if (!cachedPropertyInfo) return {};
    return cachedPropertyInfo->Get(viewModel->ReflectedObject());
}

std::type_index BindingProperty::GetPropertyType(const AViewModel* viewModel) {
    InitializeKind();
    if (viewModel) {
        if (isProperties) {
            if (ResolveProperties(viewModel)) return cachedFieldInfo->type;
        } else {
            if (!cachedPropertyInfo) cachedPropertyInfo = viewModel->ReflectedType().Find(name);
            if (cachedPropertyInfo) return cachedPropertyInfo->type;
        }
    }
    throw Platform::KeyNotFoundException("The view model has no property '" + name + "'.");
}

}  // namespace Zelt::UI
