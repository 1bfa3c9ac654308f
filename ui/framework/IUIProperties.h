// The cloneable properties record of a frame. Records are reflected, so binders reach their
// fields by "Properties." + field name; declare a record with ZELT_UI_PROPERTIES:
//
//   struct ShopPopupProperties : UIPopupProperties {
//       std::string tab;
//       ZELT_UI_PROPERTIES(ShopPopupProperties, UIPopupProperties, tab)
//   };
#pragma once

#include <cstddef>
#include <memory>

#include "platform/core/Reflection.h"

namespace Zelt::UI {

class IUIProperties : public Platform::Reflection::Reflectable {
public:
    // A copy of the same class (shallow: shared records stay shared).
    virtual std::shared_ptr<IUIProperties> Clone() const = 0;
};

}  // namespace Zelt::UI

// Reflection, the clone and the count of inherited members (frames announce only the fields a
// record declares itself).
#define ZELT_UI_PROPERTIES(Type, Base, ...)                                                                  \
    TESSERA_REFLECT_DERIVED(Type, Base __VA_OPT__(, __VA_ARGS__))                                           \
    TESSERA_REFLECTED_TYPE()                                                                               \
    std::shared_ptr<::Zelt::UI::IUIProperties> Clone() const override { return std::make_shared<Type>(*this); } \
    static std::size_t InheritedMemberCount() { return ::Platform::Reflection::TypeOf<Base>().Members().size(); }

#define ZELT_UI_ROOT_PROPERTIES(Type, ...)                                                                   \
    TESSERA_REFLECT(Type __VA_OPT__(, __VA_ARGS__))                                                         \
    TESSERA_REFLECTED_TYPE()                                                                               \
    std::shared_ptr<::Zelt::UI::IUIProperties> Clone() const override { return std::make_shared<Type>(*this); } \
    static std::size_t InheritedMemberCount() { return 0; }
