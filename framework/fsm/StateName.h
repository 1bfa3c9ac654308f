// Text of a state id for log lines: ToString(id) when one is found by argument-dependent lookup
// (give enumerations one to log their names), else the number.
#pragma once

#include <string>
#include <type_traits>

#include "framework/logging/Dbg.h"

namespace Zelt::Framework::Fsm {

template <typename T>
concept HasToString = requires(const T& v) {
    { ToString(v) } -> std::convertible_to<std::string>;
};

template <typename T>
std::string StateName(const T& id) {
    if constexpr (HasToString<T>) {
        return std::string(ToString(id));
    } else {
        return Utils::DbgText(id);
    }
}

}  // namespace Zelt::Framework::Fsm
