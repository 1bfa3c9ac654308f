// Base of everything binders read from: publishes changes of its named properties. Readable
// properties are found by name through reflection (TESSERA_REFLECT_MEMBERS plus
// TESSERA_REFLECTED_TYPE() in the most derived class); frames also expose their properties record.
#pragma once

#include <string>

#include "platform/core/Event.h"
#include "platform/core/Reflection.h"
#include "platform/engine/Behaviour.h"

namespace Zelt::UI {

struct PropertyChangedEventArgs {
    std::string PropertyName;
};

class AViewModel : public Platform::Behaviour, public Platform::Reflection::Reflectable {
public:
    using PropertyChangedHandler = Platform::Delegate<void(AViewModel* sender, const PropertyChangedEventArgs& e)>;

    virtual void AddPropertyChanged(PropertyChangedHandler handler);
    virtual void RemovePropertyChanged(const PropertyChangedHandler& handler);
    std::size_t PropertyChangedCount() const { return PropertyChanged.Count(); }

    // Raised synchronously when someone listens.
    void OnPropertyChanged(const std::string& propertyName);

    // The record behind "Properties." names: its declared type and the current record (null
    // when none). Only frames have one.
    struct PropertiesRecordRef {
        const Platform::Reflection::TypeInfo* declaredType = nullptr;
        const void* record = nullptr;
    };
    virtual PropertiesRecordRef PropertiesRecord() const { return {}; }

    // No named properties unless the class declares them.
    const Platform::Reflection::TypeInfo& ReflectedType() const override;
    // The object the reflected member table reads from.
    const void* ReflectedObject() const { return dynamic_cast<const void*>(this); }

protected:
    Platform::Event<AViewModel*, const PropertyChangedEventArgs&> PropertyChanged;
};

}  // namespace Zelt::UI
