/*
 * Keeps the property-change handlers of a view model and calls them with the sender and the
 * property name.
 */
#include "ui/binding/AViewModel.h"

#include <typeindex>

namespace Zelt::UI {

void AViewModel::AddPropertyChanged(PropertyChangedHandler handler) { PropertyChanged.Add(std::move(handler)); }

void AViewModel::RemovePropertyChanged(const PropertyChangedHandler& handler) { PropertyChanged.Remove(handler); }

void AViewModel::OnPropertyChanged(const std::string& propertyName) {
    if (PropertyChanged.Empty()) return;
    PropertyChanged.Invoke(this, PropertyChangedEventArgs{propertyName});
}

// The member table is empty, so a lookup by name finds nothing unless a derived class overrides
// this.
const Platform::Reflection::TypeInfo& AViewModel::ReflectedType() const {
    static const Platform::Reflection::TypeInfo none("AViewModel", typeid(AViewModel), {});
    return none;
}

}  // namespace Zelt::UI
