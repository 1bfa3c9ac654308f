// How value binders read boxed values: numbers by their exact stored type.
#pragma once

#include <optional>

#include "platform/core/Value.h"

namespace Platform {
class Prefab;
}

namespace Zelt::UI::BinderValues {

// A boxed int32, float, double or int64 as a double; anything else (or null) gives nothing.
std::optional<double> Numeric(const Platform::Value& value);
double NumericOrZero(const Platform::Value& value);
// A boxed double or float; anything else gives nothing.
std::optional<double> Fraction(const Platform::Value& value);
// An object template: a Prefab handle or a handle to a template pointer.
const Platform::Prefab* Template(const Platform::Value& value);

}  // namespace Zelt::UI::BinderValues
