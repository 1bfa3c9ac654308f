// A frame with a properties record of type T (an IUIProperties declared with
// ZELT_UI_PROPERTIES). The default record may be of a class derived from T.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Reflection.h"
#include "platform/core/Value.h"
#include "ui/framework/IUIProperties.h"
#include "ui/framework/UIFrameBase.h"

namespace Zelt::UI {

template <typename T>
class UIFrame : public UIFrameBase {
public:
    using PropertiesType = T;

    // Replaced by the screen's builder with the record it was set up with.
    std::shared_ptr<T> defaultProperties = std::make_shared<T>();

    // The record of the current or last showing (null before the first, or when shown without).
    std::shared_ptr<T> Properties() const { return std::dynamic_pointer_cast<T>(properties); }

    std::shared_ptr<IUIProperties> GetDefaultPropertyClone() const override {
        return defaultProperties ? defaultProperties->Clone() : std::make_shared<T>();
    }

    PropertiesRecordRef PropertiesRecord() const override {
        return {&Platform::Reflection::TypeOf<T>(), dynamic_cast<const T*>(properties.get())};
    }

protected:
    void CheckProperties(const std::shared_ptr<IUIProperties>& record) const override {
        if (record && !dynamic_cast<const T*>(record.get()))
            throw Platform::InvalidCastException("Unable to cast object of type '" +
                                                 record->ReflectedType().Name() + "' to type '" +
                                                 std::string(Platform::Reflection::TypeName<T>()) + "'.");
    }

    std::vector<std::string> DeclaredFieldNames() const override {
        static const std::vector<std::string> names = [] {
            std::vector<std::string> out;
            const auto& members = Platform::Reflection::TypeOf<T>().Members();
            for (std::size_t i = T::InheritedMemberCount(); i < members.size(); ++i)
                if (!members[i].isProperty) out.push_back(members[i].name);
            return out;
        }();
        return names;
    }
};

}  // namespace Zelt::UI
