// The id of one state of a state binder: one field per kind of bound value; only the field of
// the bound kind is compared and written.
#pragma once

#include <optional>
#include <string>
#include <typeindex>

#include "platform/core/Value.h"

namespace Zelt::UI {

enum class StateKind { Int, String, Bool, Enum, FlagsEnum, Other };

class StateID {
public:
    int idInt = 0;
    std::optional<std::string> idString;  // none until a text is set; none never matches a value
    bool idBool = false;
    int idEnum = 0;

    // The kind of a bound member from its declared type and its boxed value: enums box with their
    // own type; flags enums are those registered as such. Other integers (int16, uint32, ...) are
    // no kind of state.
    static StateKind KindOf(std::type_index type, const Platform::Value& value);
    template <typename E>
    static void RegisterFlagsEnum() { RegisterFlagsEnum(std::type_index(typeid(E))); }
    static void RegisterFlagsEnum(std::type_index type);

    void SetState(const Platform::Value& newState, StateKind kind);
    // Plain equality of the field of the kind (flags included).
    bool Equals(const StateID& other, StateKind kind) const;
    // Whether this state matches a bound value; a flags state matches when all its bits are set.
    bool Equals(const Platform::Value& other, StateKind kind) const;
};

}  // namespace Zelt::UI
