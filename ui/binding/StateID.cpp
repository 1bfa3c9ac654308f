/*
 * Sorts bound values into state kinds, and stores or compares a state id through the one field its
 * kind uses. KindOf consults a process-wide set of enum types filled by RegisterFlagsEnum, so a
 * flags enum has to be registered before its kind is asked for; until then it counts as a plain
 * enum. The id does not remember its kind, so the caller passes the same kind to SetState and to
 * both Equals overloads.
 */
#include "ui/binding/StateID.h"

#include <cstdint>
#include <set>

namespace Zelt::UI {

namespace {
// Built on first use, so a registration made during static initialisation of another source file
// still finds a constructed set.
std::set<std::type_index>& FlagsEnums() {
    static std::set<std::type_index> types;
    return types;
}

// An enum value's number; the state compares it as the 32-bit number its id holds.
std::int64_t EnumNumber(const Platform::Value& value) { return value.ConvertTo<std::int64_t>(); }
}  // namespace

void StateID::RegisterFlagsEnum(std::type_index type) { FlagsEnums().insert(type); }

StateKind StateID::KindOf(std::type_index type, const Platform::Value& value) {
    if (type == typeid(std::int32_t)) return StateKind::Int;
    if (type == typeid(std::string)) return StateKind::String;
    if (type == typeid(bool)) return StateKind::Bool;
    // Tested before the plain enum case, because values of a flags enum box as Enum too and would
    // otherwise be compared for equality.
    if (FlagsEnums().count(type)) return StateKind::FlagsEnum;
    if (value.Type() == Platform::ValueType::Enum) return StateKind::Enum;
    return StateKind::Other;
}

void StateID::SetState(const Platform::Value& newState, StateKind kind) {
    switch (kind) {
        case StateKind::Int:
            if (newState.Is<std::int32_t>()) idInt = newState.As<std::int32_t>();
            break;
        case StateKind::String:
            // A value that is not text clears the id, while the other kinds keep their old field
            // on a mismatched value.
            if (newState.Is<std::string>()) idString = newState.As<std::string>();
            else idString.reset();
            break;
        case StateKind::Bool:
            if (newState.Is<bool>()) idBool = newState.As<bool>();
            break;
        case StateKind::Enum:
        case StateKind::FlagsEnum:
            if (newState.Type() == Platform::ValueType::Enum) idEnum = static_cast<int>(EnumNumber(newState));
            break;
        case StateKind::Other: break;
    }
}

bool StateID::Equals(const StateID& other, StateKind kind) const {
    switch (kind) {
        case StateKind::Int: return idInt == other.idInt;
        // Two ids without a text are equal here, although an id without a text matches no bound
        // value in the other overload.
        case StateKind::String: return idString == other.idString;
        case StateKind::Bool: return idBool == other.idBool;
        case StateKind::Enum:
        case StateKind::FlagsEnum: return idEnum == other.idEnum;
        case StateKind::Other: return false;
    }
    return false;
}

bool StateID::Equals(const Platform::Value& other, StateKind kind) const {
    switch (kind) {
        case StateKind::Int: return other.Is<std::int32_t>() && other.As<std::int32_t>() == idInt;
        case StateKind::String: return other.Is<std::string>() && idString && other.As<std::string>() == *idString;
        case StateKind::Bool: return other.Is<bool>() && other.As<bool>() == idBool;
        case StateKind::Enum: return other.Type() == Platform::ValueType::Enum && EnumNumber(other) == idEnum;
        case StateKind::FlagsEnum:
            // With idEnum 5 a value of 7 matches (7 & 5 is 5) and a value of 4 does not (4 & 5 is
            // 4). An idEnum of 0 matches every enum value.
            return other.Type() == Platform::ValueType::Enum && (EnumNumber(other) & idEnum) == idEnum;
        case StateKind::Other: return false;
    }
    return false;
}

}  // namespace Zelt::UI
